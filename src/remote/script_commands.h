#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

class Engine;

/// What a library or queue command answers: an error text of the protocol (success when it did
/// what was asked) and the value it returns, if any.
struct CommandResult {
    const char* error;
    QJsonValue data = QJsonValue::Undefined;
};

/// Runs the library or queue command `words` (its name first); nothing when `words` names none of
/// them.
std::optional<CommandResult> runScriptCommand(Engine& dj, const QStringList& words);

/// The error that the controller's movie command `command` with `args` meets now, or null when it
/// may run: a command on the selected row of a list needs one, and the volume slider takes only
/// a number from 0 to 100 (or "undefined", the mute switch). Checked before a command is
/// answered, since its handler runs after the answer.
const char* controllerCommandRefusal(const Engine& dj, const QString& command, const QString& args);
