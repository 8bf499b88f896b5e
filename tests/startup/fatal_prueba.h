// Death tests of the fatal paths: without a display allegro_message writes to stdout, and a
// death test reads only stderr.
#ifndef PRUEBAS_FATAL_PRUEBA_H
#define PRUEBAS_FATAL_PRUEBA_H

#include <stdio.h>
#include <unistd.h>

// Runs f with stdout sent to stderr, so the death test sees the message.
template <class F>
void fatal_a_stderr(F f)
{
    fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    f();
}

#endif
