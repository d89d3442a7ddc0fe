/*
 * Forwards each NetAccesses call to one shared LateImplementation of the factory, made on first
 * use.
 */
#include "platform/net/NetAccess.h"

#include "platform/LateImplementation.h"

namespace {

LateImplementation<NetAccesses::Factory> &netAccess()
{
    static LateImplementation<NetAccesses::Factory> factory;
    return factory;
}

} // namespace

void NetAccesses::Register(Factory factory)
{
    netAccess().Register(factory);
}

void NetAccesses::SetLoader(std::function<bool()> loader)
{
    netAccess().SetLoader(std::move(loader));
}

bool NetAccesses::Ensure()
{
    return netAccess().Ensure() != nullptr;
}

NetAccesses::Factory NetAccesses::Registered()
{
    return netAccess().Registered();
}

NetAccess *NetAccesses::Make(QObject *parent)
{
    // Ensure runs first, so the factory is called only once the transport is loaded; otherwise
    // null comes back.
    return Ensure() ? Registered()(parent) : nullptr;
}
