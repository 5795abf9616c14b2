/*
 * Gives failure numbers their texts and builds the exception that carries them. The constructor
 * settles the description once and keeps its UTF-8 bytes in the object, so what() only hands out a
 * pointer and converts nothing.
 */
#include "core/failure.h"

QString describeFailure(int number) {
    switch (number) {
        case kInvalidArgument:
            return QStringLiteral("Invalid procedure call or argument");
        case kOverflow:
            return QStringLiteral("Overflow");
        case kSubscriptOutOfRange:
            return QStringLiteral("Subscript out of range");
        case kTypeMismatch:
            return QStringLiteral("Type mismatch");
        case kInternalError:
            return QStringLiteral("Internal error");
        case kBadFileName:
            return QStringLiteral("Bad file name or number");
        case kFileNotFound:
            return QStringLiteral("File not found");
        case kDeviceIoError:
            return QStringLiteral("Device I/O error");
        case kDeviceUnavailable:
            return QStringLiteral("Device unavailable");
        case kPermissionDenied:
            return QStringLiteral("Permission denied");
        case kPathFileAccessError:
            return QStringLiteral("Path/File access error");
        case kPathNotFound:
            return QStringLiteral("Path not found");
        case kObjectMissing:
            return QStringLiteral("Object variable not set");
        // Unlisted numbers get a text too, so a Failure made without a description does not end up
        // blank.
        default:
            return QStringLiteral("Application-defined error");
    }
}

// Members are initialised in their declared order, so m_what converts the finished m_description.
// An empty description counts as none: Failure(53) reads "File not found".
Failure::Failure(int number, QString description)
    : m_number(number),
      m_description(description.isEmpty() ? describeFailure(number) : std::move(description)),
      m_what(m_description.toUtf8()) {}

// qCDebug skips the whole streamed expression while the category's debug output is off, so the
// texts are then not built.
void logPassedOver(const QLoggingCategory& category, const Failure& failure) {
    qCDebug(category).noquote() << "passed over: failure" << failure.number()
                                << (failure.description().isEmpty()
                                        ? describeFailure(failure.number())
                                        : failure.description());
}
