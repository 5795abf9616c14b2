/*
 * Reads the page from the program's Qt resources on the first call and keeps the result, even an
 * empty one.
 */
#include "guest/guest_page.h"

#include <QFile>

QByteArray guestPage() {
    static const QByteArray page = [] {
        QFile file(QStringLiteral(":/guest/index.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return page;
}
