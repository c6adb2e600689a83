#pragma once
#include <QByteArray>
#include <QString>

namespace vantora::test {

// Compares a report file the program wrote with the expected file kept beside the test, byte
// for byte. Empty when they are the same. Otherwise it writes the actual bytes beside the
// expected file (<expected>.actual, for a diff or to take over) and tells the first line that
// differs, both versions shown with CR, LF and form feeds made visible. With the environment
// variable VANTORA_UPDATE_EXPECTED=1 the expected file is replaced instead (and the answer is
// empty): for a layout change that has been checked by eye.
QString compareWithExpected(const QString& actualPath, const QString& expectedPath);

// The bytes of a file; empty when it is missing.
QByteArray fileBytes(const QString& path);

// <source>/tests/<relative>: where the expected files live.
QString testDataPath(const QString& relative);

} // namespace vantora::test
