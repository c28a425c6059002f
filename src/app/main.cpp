#include "app/entry.h"

// Passes run_guarded's exit status to finish_process, which never returns.
int main() { tavrix::finish_process(tavrix::run_guarded()); }
