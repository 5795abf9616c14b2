// djgrooza-packs: registers the content that lies in a program folder as the "Default" packs of
// a settings store, and optionally a music library as music locations. Run it while the program
// is not running: the program holds its store for itself.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "core/failure.h"
#include "packs/pack_registry.h"
#include "settings/settings_store.h"

// Checks the arguments and the folder first, then opens the store, registers the packs and, if
// asked, the music. Returns 2 for wrong usage and 1 when the store or the registration fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("djgrooza-packs"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Registers the content packs of a DJ Grooza program folder in a settings store."));
    parser.addHelpOption();
    const QCommandLineOption storeOption(
        QStringLiteral("store"),
        QStringLiteral("The settings store (default: the program's own, $DJGROOZA_SETTINGS or "
                       "$XDG_CONFIG_HOME/DJGrooza/settings.sqlite3)."),
        QStringLiteral("file"));
    const QCommandLineOption musicOption(
        QStringLiteral("music"),
        QStringLiteral("Also make every folder of music directly below this one a music location "
                       "and write the tempos its tempos.txt names."),
        QStringLiteral("library"));
    parser.addOption(storeOption);
    parser.addOption(musicOption);
    parser.addPositionalArgument(QStringLiteral("program-folder"),
                                 QStringLiteral("The folder that holds DJGraphics and DJWords."));
    // Ends the program itself after --help or an unknown option.
    parser.process(app);
    // showHelp() does not return, so exactly one argument is left for the code below.
    if (parser.positionalArguments().size() != 1) parser.showHelp(2);

    const QString programFolder = parser.positionalArguments().constFirst();
    // Tested before the store is opened, so a mistyped folder leaves the store untouched.
    if (!QFileInfo(programFolder).isDir()) {
        std::fprintf(stderr, "djgrooza-packs: %s is not a folder\n", qPrintable(programFolder));
        return 2;
    }
    const QString path =
        parser.isSet(storeOption) ? parser.value(storeOption) : SettingsStore::defaultPath();
    try {
        // Lives inside the try block, so the store is already closed again when an error is
        // printed.
        SettingsStore store(path);
        for (const PackSection& pack : registerPacks(store, programFolder))
            std::printf("%s: %lld\n", qPrintable(pack.section),
                        static_cast<long long>(pack.keys.size()));
        // Runs after the packs, whose counts are already printed if the music then fails.
        if (parser.isSet(musicOption)) {
            const LibraryRegistration library =
                registerMusicLibrary(store, parser.value(musicOption));
            std::printf("music locations: %lld, tempos: %d\n",
                        static_cast<long long>(library.folders.size()), library.tempos);
        }
    } catch (const SettingsFileError& error) {
        // This message is printed as it is, while a general failure below gets the store's path
        // put in front.
        std::fprintf(stderr, "djgrooza-packs: %s\n", qPrintable(error.message()));
        return 1;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "djgrooza-packs: %s: %s\n", qPrintable(path),
                     qPrintable(failure.description()));
        return 1;
    }
    return 0;
}
