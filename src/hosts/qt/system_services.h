#pragma once

#include <random>

#include "core/platform.h"

/// Appends entries to "ErrorLog.log" in the program folder, a date and time in front.
class FileErrorLog : public ErrorLog {
public:
    explicit FileErrorLog(QString filePath) : m_filePath(std::move(filePath)) {}
    void append(const QString& message) override;
    const QString& filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

/// The clock-seeded generator of the running program.
class SystemRandom : public RandomSource {
public:
    SystemRandom();
    double Rnd() override;
    void Randomize() override;

private:
    std::mt19937_64 m_engine;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

/// CD drives are the mounted optical file systems (iso9660, udf).
class SystemDriveList : public DriveList {
public:
    QList<CdDrive> cdDrives() const override;
};
