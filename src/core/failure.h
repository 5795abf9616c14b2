#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <utility>

/// Failure numbers that procedures act on; the texts are what the error log shows.
enum FailureNumber : int {
    kInvalidArgument = 5,
    kOverflow = 6,
    kSubscriptOutOfRange = 9,
    kTypeMismatch = 13,
    kInternalError = 51,
    kBadFileName = 52,
    kFileNotFound = 53,
    kDeviceIoError = 57,
    kDeviceUnavailable = 68,
    kPermissionDenied = 70,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
    kObjectMissing = 91,
};

/// The description that goes with a failure number ("File not found" for 53).
QString describeFailure(int number);

/// The one exception of the program: a failure number and its description.
class Failure : public std::exception {
public:
    explicit Failure(int number, QString description = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

/// Runs `step`; a failure is handed to `onFailure` instead of leaving this call.
/// Returns whether the step ran to its end. Other standard exceptions count as failure 51.
template <class Step, class Handler>
bool attempt(Step&& step, Handler&& onFailure) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const Failure& failure) {
        onFailure(failure);
    } catch (const std::exception& e) {
        onFailure(Failure(kInternalError, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

/// Writes a failure that a step passes over on purpose to the debug log of `category`.
void logPassedOver(const QLoggingCategory& category, const Failure& failure);

/// A step that is passed over when it fails; the failure shows only in the debug log of
/// `category` (one of core/logging.h).
template <class Step>
bool attempt(const QLoggingCategory& (*category)(), Step&& step) {
    return attempt(std::forward<Step>(step),
                   [category](const Failure& failure) { logPassedOver(category(), failure); });
}
