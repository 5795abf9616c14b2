/*
 * Turns the program's arguments into a CommandLine and prints the answer when that asks for help,
 * a version or a refusal. One table of options drives the parser, the usage line and the help
 * text, so the three stay in step. Parsing looks each option up in the table, settles its value
 * and lets the row's function store it; the first mistake ends parsing with a refusal. The caller
 * then reads the action: Run means start the program, anything else goes to answerCommandLine,
 * whose result is the exit code.
 */
#include "app/command_line.h"

#include <cstdio>

namespace {

struct Option {
    const char* name;
    /// The value's name in the help, or null for a switch.
    const char* value;
    /// The value may be left out; it is then given only as "--name=value".
    bool valueOptional;
    // Stores the option in the command line. The value is empty for a switch, and also when an
    // optional value was left out.
    void (*apply)(CommandLine& commandLine, const QString& value);
    const char* help;
};

// A new option is one row here (and its field in CommandLine).
const Option kOptions[] = {
    {"--help", nullptr, false,
     [](CommandLine& c, const QString&) { c.action = CommandLine::Action::Help; },
     "show this help and exit"},
    {"--version", nullptr, false,
     [](CommandLine& c, const QString&) {
         // Help wins over version in either order: "--version --help" overwrites Version, and
         // "--help --version" leaves Help as it is.
         if (c.action == CommandLine::Action::Run) c.action = CommandLine::Action::Version;
     },
     "show the version and exit"},
    {"--ipc-server", "PATH", false,
     [](CommandLine& c, const QString& value) { c.ipcServer = value; },
     "take JSON commands on the local socket PATH (see docs/ipc.md)"},
    {"--stage", nullptr, false, [](CommandLine& c, const QString&) { c.stage = true; },
     "start with the stage shown, whether or not the last show hid it"},
    {"--guest-page", "PORT", true,
     [](CommandLine& c, const QString& value) {
         // The flag is kept apart from the port because an empty port is a valid request: it
         // leaves the choice to the settings.
         c.guestPage = true;
         c.guestPort = value;
     },
     "let guests request songs from their phones on the local network (see docs/guests.md)"},
    {"--rooms", "SERVER", true,
     [](CommandLine& c, const QString& value) {
         c.rooms = true;
         c.roomsServer = value;
     },
     "play the show in every room through Snapcast (see docs/rooms.md)"},
};

// Matches the whole name, case included, so abbreviations are unknown options. The pointer leads
// into the static table and stays valid; null means no such option.
const Option* findOption(const QString& name) {
    for (const Option& option : kOptions)
        if (name == QLatin1String(option.name)) return &option;
    return nullptr;
}

// Gives "--stage" for a switch, "--ipc-server=PATH" for a required value and "--guest-page[=PORT]"
// for an optional one.
QString optionText(const Option& option) {
    const QString name = QLatin1String(option.name);
    if (!option.value) return name;
    return QString::fromLatin1(option.valueOptional ? "%1[=%2]" : "%1=%2")
        .arg(name, QLatin1String(option.value));
}

QString synopsis() {
    QString text = QStringLiteral("djgrooza");
    for (const Option& option : kOptions) text += QStringLiteral(" [%1]").arg(optionText(option));
    return text + QStringLiteral(" [FILE]");
}

// Starts from a fresh CommandLine, so options applied before the mistake are dropped with it.
CommandLine refuse(const QString& problem) {
    CommandLine refused;
    refused.action = CommandLine::Action::Usage;
    refused.problem = problem;
    return refused;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine commandLine;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A single dash does not make an option: "-x" is taken as part of the file name.
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // The first "=" splits name from value, so "--ipc-server=/tmp/a=b" gives the path
        // "/tmp/a=b".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option* option = findOption(name);
        if (!option) return refuse(QStringLiteral("unknown option %1").arg(name));
        QString value;
        if (!option->value) {
            // Even an empty value is refused here, as in "--stage=".
            if (equals >= 0) return refuse(QStringLiteral("%1 takes no value").arg(name));
        } else if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (!option->valueOptional && i + 1 < arguments.size()) {
            // Uses up the next argument, so the loop does not see it again. An optional value
            // never comes this way: in "--rooms party.mp3" the second word is the file.
            value = arguments[++i];
        }
        // Catches both a value missing at the end of the line and an empty one, as in
        // "--ipc-server=".
        if (option->value && !option->valueOptional && value.isEmpty())
            return refuse(QStringLiteral("%1 needs a %2").arg(name, QLatin1String(option->value)));
        option->apply(commandLine, value);
    }
    // Joining lets a name with spaces go unquoted: "my" and "song.mp3" become "my song.mp3".
    // Without a file the path stays empty.
    commandLine.filePath = files.join(QLatin1Char(' '));
    return commandLine;
}

QString usageLine() { return QStringLiteral("usage: ") + synopsis(); }

// Laid out as GNU programs do, so that help2man makes the manual page of it.
QString helpText() {
    QString text = QStringLiteral("Usage: ") + synopsis() +
                   QStringLiteral(
                       "\n\nDJ Grooza, the automatic party DJ. FILE, a song, video or mix, is "
                       "queued at start.\n\nOptions:\n");
    for (const Option& option : kOptions) {
        // The width -20 pads on the right to line up the help column. "--guest-page[=PORT]" has 19
        // characters; an option text above 20 is not cut but pushes its help out of line.
        text += QStringLiteral("  %1  %2\n")
                    .arg(optionText(option), -20)
                    .arg(QLatin1String(option.help));
    }
    return text;
}

QString versionText() { return QStringLiteral("DJ Grooza %1").arg(QLatin1String(DJ_VERSION)); }

int answerCommandLine(const CommandLine& commandLine) {
    switch (commandLine.action) {
        case CommandLine::Action::Help:
            std::fputs(qPrintable(helpText()), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("%s\n", qPrintable(versionText()));
            return 0;
        case CommandLine::Action::Usage:
            // The problem quotes what the user typed, so it is passed as an argument and not as
            // the format; a "%" in it is printed as it stands.
            std::fprintf(stderr, "djgrooza: %s (%s)\n", qPrintable(commandLine.problem),
                         qPrintable(usageLine()));
            return 2;
        case CommandLine::Action::Run:
            // Run prints nothing and gives 0, the same code as help, so the caller must look at
            // the action and not at this result.
            break;
    }
    return 0;
}
