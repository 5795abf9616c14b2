// Compiled only by the layering tests, with the header to try.
#include DJ_PROBE_HEADER
