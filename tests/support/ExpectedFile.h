#pragma once
#include <QByteArray>
#include <QString>

namespace vantora::test {

// Compares a written file with the expected file kept beside the test, byte for byte. On a
// difference the message names the first line that differs, shows both lines, and the written
// file is copied beside the build's test binary as <case>.actual for a closer look.
// Returns an empty text when they are the same.
QString compareWithExpected(const QString& actualPath, const QString& expectedPath);

// The bytes of a file; empty when it is missing.
QByteArray fileBytes(const QString& path);

// <source>/tests/<relative>: where the expected files live.
QString testDataPath(const QString& relative);

} // namespace vantora::test
