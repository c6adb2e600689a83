// vantora-query: the process a statement typed by the clerk runs in, started by the program
// for each statement (db::TypedQuery), under the system's limits the program sets for it.
#include "platform/QueryWire.h"
#include "queryworker/QueryServe.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return vantora::queryworker::serve(args, STDIN_FILENO, STDOUT_FILENO, vantora::db::wire::builtVersion());
}
