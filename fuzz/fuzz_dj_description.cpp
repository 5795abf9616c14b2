#include "fuzz_engine.h"
#include "settings/presets.h"
#include "show/dj_description.h"
#include "show/stage_setup.h"

// One input is a DJ description as a profile or the stage movie could hand it over; the first
// byte picks the random draw of the background rewrite.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzEngine fuzz;
    if (size == 0) return 0;
    Engine& dj = fuzz.dj();
    sharedVariables& sv = dj.sv;
    const QString description = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1,
                                                  static_cast<qsizetype>(size - 1));

    const QString used = usableDJ(dj, description, QStringLiteral("the fuzzer"));
    require(used == description || used == fallbackDJText());
    require(djRecordProblem(used).isEmpty());

    for (int i = -1; i < 6; ++i) {
        const QString pack = GetPacks(description, i);
        require(!pack.startsWith(u' ') && !pack.endsWith(u' ') && !pack.contains(u';'));
        require(description.contains(pack));
    }

    sv.strCurrentDJ = description;
    sv.strBackgroundList = QStringLiteral("a.swf;b.swf;c.swf;d.swf;e.swf");
    sv.strBackgroundIndex = QString::number(data[0] % 7);
    fuzz.fakes.random.script({(data[0] / 7 % 5) / 5.0});
    SetRandomBackground(dj);
    if (sv.strCurrentDJ != description) {
        require(djRecordProblem(sv.strCurrentDJ).isEmpty());
        require(fuzz.stage.GetVariable(QStringLiteral("_level0.xmlString")) == sv.strCurrentDJ);
    }
    return 0;
}
