#pragma once
// A start tag rebuilt from the visual editor, spelled as the original wrote it where its
// attributes did not change. The browser's serialiser writes every attribute in lower case with
// its value in double quotes, so an element whose start tag changed would otherwise lose the
// page's own spelling (CLASS=k, id = 'one', checked) of the attributes the edit never touched.
//
// Where the rebuilt markup and the original bytes both open with a start tag of the same name,
// the rebuilt tag is written with the original's name, white space and end, each attribute whose
// value is byte for byte the same as written keeps its bytes, and each attribute that is new or
// changed comes as rebuilt, in the rebuilt order. Byte-equal values mean the same value, so the
// tag always means what the rebuilt one means; when the two tags hold their common attributes in
// another order, a name twice or a server block among the attributes, the rebuilt tag stands.
#include <QByteArray>
#include <QByteArrayView>

QByteArray WithOriginalAttributes(const QByteArray &rebuilt, QByteArrayView original);
