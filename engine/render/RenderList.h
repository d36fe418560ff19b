#pragma once
// The live (active and enabled) components of one render type, in the order they came alive,
// so the renderer never walks the scene graph. Components add themselves in onEnable and leave
// in onDisable and their destructor.
#include <algorithm>
#include <vector>

namespace jobsite {

template <class T> class RenderList {
public:
    static void add(T* c) {
        if (std::find(items().begin(), items().end(), c) == items().end()) {
            items().push_back(c);
        }
    }
    static void remove(T* c) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    static const std::vector<T*>& all() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

} // namespace jobsite
