// An empty translation unit for libraries whose folder has no source yet.
