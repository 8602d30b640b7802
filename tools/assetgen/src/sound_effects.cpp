#include "sounds.h"
namespace assetgen {
std::vector<EffectJob> EffectJobs() { return {}; }
std::vector<MusicJob> MusicJobs() { return {}; }
}
