#pragma once
// The pieces of an ftp:// address built from what the user typed: server, port, remote folder
// and file names. Names are percent-encoded so that nothing typed can change the address.
#include <QByteArray>
#include <QString>

namespace FtpAddress {

// The port typed as decimal digits (blanks around allowed), 1 to 65535; 0 when it is not one.
int ParsePort(const QString &text);

// The server as it stands in an address ("[::1]" for an IPv6 address); empty when the text is
// no usable host name or address.
QByteArray UrlHost(const QString &host);

// "ftp://host:port" for a valid host and port, else empty.
QByteArray ServerUrl(const QString &host, int port);

// The address path of a remote folder, with a trailing "/": relative to the login folder, or
// from the server's root when the folder starts with "/". Empty folder -> "/".
QByteArray FolderPath(const QString &folder);

// The folder to change to when a profile names a folder to start in: folder below startFolder, as
// if changing to startFolder first; folder itself when it starts with "/"; startFolder alone when
// folder is empty.
QString FolderWithin(const QString &startFolder, const QString &folder);

// A file name for the end of an address path; the bytes are those of the local file name.
QByteArray EncodedFileName(const QString &fileName);

// True when the name holds a CR or LF, which FTP commands cannot carry.
bool HasLineBreak(const QString &name);

} // namespace FtpAddress
