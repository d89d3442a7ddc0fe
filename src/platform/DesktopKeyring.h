#pragma once
// Secrets kept in the desktop's secret store (the Secret Service of the session bus, through
// QtKeychain) under the program's own service name, one entry per key. Where no secret service
// answers (a bare machine, a session without a keyring, a keyring the user does not unlock in
// time) every call says so, and the caller keeps the secret in its own store instead.
//
// Each call waits for the service's answer in a local event loop that holds back user input, at
// most KeyringTimeoutMs: unlocking a keyring may ask the user for its password.
#include <QString>

#include <optional>

namespace DesktopKeyring {

inline const QString ServiceName = QStringLiteral("Velvor HTML Editor");
inline constexpr int KeyringTimeoutMs = 60000;

// True when the secret service took the secret.
bool StoreSecret(const QString &key, const QString &secret);
// The stored secret; nothing when there is no entry or no service.
std::optional<QString> ReadSecret(const QString &key);
// Removes the entry; true when it is gone (or was never there).
bool DeleteSecret(const QString &key);
// Whether a secret service answers on the session bus. Asked once per bus; later calls give the
// same answer.
bool IsAvailable();

} // namespace DesktopKeyring
