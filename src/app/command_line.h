#pragma once

#include <QString>
#include <QStringList>

/// What the program was asked on its command line.
struct CommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    /// The control socket's path; empty: no socket.
    QString ipcServer;
    /// Show the stage at start whatever the last show left ("--stage").
    bool stage = false;
    /// Switch the guest page on ("--guest-page"), on the port given with it (empty: the one
    /// the settings name).
    bool guestPage = false;
    QString guestPort;
    /// Play the show in every room through Snapcast ("--rooms"), on the server given with it
    /// (empty: the one the settings name).
    bool rooms = false;
    QString roomsServer;
    /// The one optional file to play: every argument that is not an option, joined by spaces.
    QString filePath;
    /// Why the command line was refused (Usage).
    QString problem;
};

/// Reads the arguments after the program's name. An argument that starts with "--" is an
/// option ("--name=value" or "--name value"); "--" alone ends the options.
CommandLine parseCommandLine(const QStringList& arguments);

/// The one-line usage shown with a refused command line.
QString usageLine();
/// The text of --help: the usage and one line per option.
QString helpText();
QString versionText();

/// Prints the answer of a command line that does not run the program (help and version on
/// standard output, a refusal with the usage on standard error) and returns the exit code:
/// 0, or 2 for a refusal.
int answerCommandLine(const CommandLine& commandLine);
