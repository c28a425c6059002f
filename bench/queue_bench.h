#pragma once

// tavrix-bench --queue N [FOLDER]: the file queue with N queued PDFs (needs
// a display).
int run_queue_bench(int argc, char** argv);
