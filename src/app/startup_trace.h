#pragma once

class Program;
class QElapsedTimer;

/// With DJGROOZA_TRACE_STARTUP set, prints one line to standard error when the controller is
/// first shown: the milliseconds since `sinceStart` began, and when the splash asked for the
/// stage (its intro pauses on purpose, so the time to a shown controller is read with it apart).
void traceStartup(Program& program, const QElapsedTimer& sinceStart);
