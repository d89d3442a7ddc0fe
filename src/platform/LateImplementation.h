#pragma once
// What a module loaded after the start provides: the module registers its implementation when it
// is loaded; until then the loader (which loads the module) is asked when the implementation is
// first needed, and asked once only: a module that could not be loaded does not come later.
#include <functional>
#include <utility>

template <typename Implementation>
class LateImplementation
{
public:
    void Register(Implementation implementation) { m_implementation = std::move(implementation); }
    const Implementation &Registered() const { return m_implementation; }
    void SetLoader(std::function<bool()> loader) { m_loader = std::move(loader); }
    // The implementation, after loading it now when none was registered yet.
    const Implementation &Ensure()
    {
        if (!m_implementation && m_loader)
            std::exchange(m_loader, {})();
        return m_implementation;
    }

private:
    Implementation m_implementation{};
    std::function<bool()> m_loader;
};
