#pragma once
// The quality preset a first start picks for the machine it runs on. On a software rasteriser
// the frame's cost is pixels shaded over the threads that shade them, so the choice follows
// those threads, not the host's core count.
#include <string>

namespace jobsite {

// Threads that really shade in parallel: llvmpipe's own count (LP_NUM_THREADS when set, else
// one per CPU), but never more than the CPUs this process may run on. `lpNumThreads` may be
// null; a value that is not a number counts as unset.
int rasterThreads(const char* lpNumThreads, int allowedCpus);

// CPUs in this process's affinity mask (taskset, cgroups), at least 1.
int allowedCpuCount();

// True for Mesa's software rasterisers, from the GL_RENDERER string.
bool isSoftwareRenderer(const std::string& glRenderer);

// The preset index: on a GPU High; on a software rasteriser High from 6 threads, Medium on 2
// to 5, Low on 1.
int startingQualityLevel(bool softwareRenderer, int rasterThreads);

// Whether a first start draws the 3D at a scale chosen from frame times: on a software
// rasteriser with fewer than 4 threads, which cannot shade the whole window at 60 fps.
bool startingDynamicResolution(bool softwareRenderer, int rasterThreads);

} // namespace jobsite
