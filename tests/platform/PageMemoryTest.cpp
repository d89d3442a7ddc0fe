// Once no page view shows any more, the memory the allocator keeps free goes back to the system.
// The allocator gives back by itself only what is free at the top of its heap; a block freed below
// memory still in use stays in memory for the rest of the run unless the program hands it back.
#include "platform/pages/PageMemory.h"
#include "platform/pages/PageView.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Memory the test writes and frees below a chunk still in use, so that the allocator keeps it.
class BlockFreedInTheHeap
{
public:
    BlockFreedInTheHeap()
    {
        // Chunks below the size the allocator maps on their own: they come from its heap.
        for (int i = 0; i < chunkCount; ++i) {
            char *chunk = static_cast<char *>(std::malloc(chunkBytes));
            std::memset(chunk, 1, chunkBytes);
            m_chunks.push_back(chunk);
        }
        m_keptAbove = static_cast<char *>(std::malloc(chunkBytes));
        std::memset(m_keptAbove, 1, chunkBytes);
        for (char *chunk : m_chunks)
            std::free(chunk);
    }
    ~BlockFreedInTheHeap() { std::free(m_keptAbove); }

    // How many of the freed chunks' whole pages are in memory.
    int residentPages() const
    {
        const uintptr_t pageSize = uintptr_t(::sysconf(_SC_PAGESIZE));
        int resident = 0;
        for (char *chunk : m_chunks) {
            const uintptr_t first = (uintptr_t(chunk) + pageSize - 1) / pageSize * pageSize;
            const uintptr_t end = (uintptr_t(chunk) + chunkBytes) / pageSize * pageSize;
            std::vector<unsigned char> pages((end - first) / pageSize);
            if (::mincore(reinterpret_cast<void *>(first), end - first, pages.data()) != 0)
                continue;
            for (unsigned char page : pages)
                resident += page & 1;
        }
        return resident;
    }

private:
    static constexpr int chunkCount = 256;
    static constexpr size_t chunkBytes = 64 * 1024;
    std::vector<char *> m_chunks;
    char *m_keptAbove = nullptr;
};

} // namespace

TEST(PageMemory, FreeMemoryGoesBackOnceTheLastPageViewIsHidden)
{
    // Two views that show pages (this program has no page engine: each shows its notice).
    TPageView visual;
    TPageView preview;
    visual.show();
    preview.show();
    visual.setHtml(QStringLiteral("<p>page</p>"));
    preview.setHtml(QStringLiteral("<p>page</p>"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&visual));

    const BlockFreedInTheHeap freed;
    const int residentAtFirst = freed.residentPages();
    ASSERT_GT(residentAtFirst, 3000); // about 16 MB of 4 kB pages

    preview.hide();
    visual.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return freed.residentPages() < residentAtFirst / 10; },
                                PageMemory::releaseDelayMs + 10000))
        << freed.residentPages() << " of " << residentAtFirst << " pages are still in memory";
}
