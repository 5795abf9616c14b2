/*
 * Expands DJ_PROCEDURES into one emptiness test per member and collects the names, so a single
 * failure lists them all; calling an empty std::function would throw without naming it.
 */
#include "core/procedures.h"

#include "core/engine.h"
#include "core/failure.h"

QStringList Procedures::missing() const {
    QStringList names;
#define DJ_CHECK_PROCEDURE(name, signature) \
    if (!name) names.append(QStringLiteral(#name));
    DJ_PROCEDURES(DJ_CHECK_PROCEDURE)
#undef DJ_CHECK_PROCEDURE
    return names;
}

void requireProcedures(const Engine& dj) {
    const QStringList names = dj.procedures.missing();
    if (!names.isEmpty())
        throw Failure(kObjectMissing, QStringLiteral("procedures not installed: ") +
                                          names.join(QStringLiteral(", ")));
}
