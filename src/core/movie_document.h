#pragma once

#include <QString>

/// The document a movie host loads for a movie: a ".swf" name (in any letter case) is the
/// ".qml" document beside it; any other name is the document itself.
QString movieDocument(const QString& moviePath);
