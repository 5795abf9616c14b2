#include "core/gpu.h"

#include <QDir>

bool machineHasGpu() {
    // A render node under /dev/dri is what a GPU driver gives.
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}
