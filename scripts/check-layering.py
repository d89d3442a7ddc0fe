#!/usr/bin/python3
"""Checks the include structure of the source tree.

usage: check-layering.py SRC_DIR

SRC_DIR holds CMakeLists.txt with one velvor_library(NAME ${CMAKE_CURRENT_SOURCE_DIR}/FOLDER ...)
call per library; their order is the layering, lowest first. Two rules are checked:

1. Arrows point down only: a file may include project headers of its own library and of the
   libraries listed before it, never of a library listed after it.
2. No include cycle inside one folder: a header and its source file form one unit, and the units
   of one folder must not reach themselves again through the includes between them.
3. No include cycle between the folders of one library: its folders (a feature each) are layered too,
   so no two of them reach each other through their files' includes.

Prints one line per violation and exits with 1 when there is any, else 0.
"""
import os
import re
import sys

LIBRARY = re.compile(r'velvor_library\(\s*(\w+)\s+\$\{CMAKE_CURRENT_SOURCE_DIR\}/([\w/]+)')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def read_libraries(src):
    with open(os.path.join(src, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    # Comments may name libraries too; only the calls count.
    text = '\n'.join(line.split('#', 1)[0] for line in text.splitlines())
    return [(name, folder.rstrip('/')) for name, folder in LIBRARY.findall(text)]


def library_of(path, libraries):
    """Index of the library whose folder holds the path (the deepest one), or None."""
    best = None
    best_length = -1
    for index, (_, folder) in enumerate(libraries):
        if (path == folder or path.startswith(folder + '/')) and len(folder) > best_length:
            best, best_length = index, len(folder)
    return best


def source_files(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(root, name)
                yield os.path.relpath(full, src).replace(os.sep, '/')


def includes_of(src, relative):
    with open(os.path.join(src, relative), encoding='utf-8', errors='replace') as f:
        return INCLUDE.findall(f.read())


def resolve(src, relative, included):
    """The project file an include names, relative to SRC_DIR, or None for other headers."""
    for candidate in (included, os.path.join(os.path.dirname(relative), included)):
        candidate = os.path.normpath(candidate).replace(os.sep, '/')
        if os.path.isfile(os.path.join(src, candidate)):
            return candidate
    return None


def unit_of(relative):
    return os.path.splitext(relative)[0]


def find_cycles(edges):
    """Strongly connected components with more than one unit (Tarjan, iterative)."""
    index_of, low, on_stack, stack, cycles = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index_of:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index_of[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index_of:
                    index_of[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index_of[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index_of[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    cycles.append(sorted(component))
    return cycles


def check(src):
    libraries = read_libraries(src)
    if not libraries:
        return ['%s/CMakeLists.txt: no velvor_library calls found' % src]
    problems = []
    folder_edges = {}
    library_folder_edges = {}
    for relative in source_files(src):
        own = library_of(relative, libraries)
        for included in includes_of(src, relative):
            target = resolve(src, relative, included)
            if target is None:
                continue
            theirs = library_of(target, libraries)
            if own is not None and theirs is not None and theirs > own:
                problems.append('%s includes "%s": %s sits above %s' %
                                (relative, included, libraries[theirs][0], libraries[own][0]))
            folder = os.path.dirname(relative)
            if own is not None and own == theirs and os.path.dirname(target) != folder:
                edges = library_folder_edges.setdefault(own, {})
                edges.setdefault(folder, set()).add(os.path.dirname(target))
                edges.setdefault(os.path.dirname(target), set())
            if os.path.dirname(target) == folder and unit_of(target) != unit_of(relative):
                edges = folder_edges.setdefault(folder, {})
                edges.setdefault(unit_of(relative), set()).add(unit_of(target))
                edges.setdefault(unit_of(target), set())
    for folder in sorted(folder_edges):
        for cycle in find_cycles(folder_edges[folder]):
            names = ', '.join(os.path.basename(unit) for unit in cycle)
            problems.append('%s/: include cycle between %s' % (folder, names))
    for library in sorted(library_folder_edges):
        for cycle in find_cycles(library_folder_edges[library]):
            problems.append('%s: include cycle between the folders %s' %
                            (libraries[library][0], ', '.join(folder + '/' for folder in cycle)))
    return problems


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: check-layering.py SRC_DIR\n')
        return 2
    problems = check(argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
