// vantora-query as a release of another version builds it: the same worker, of version 0.0.1.
#include "queryworker/QueryServe.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return vantora::queryworker::serve(args, STDIN_FILENO, STDOUT_FILENO, QByteArrayLiteral("0.0.1"));
}
