/*
 * Keeps the single instance and its children across scene changes, or destroys its object when it
 * has no children.
 */
#include "core/singleton.h"

namespace core {

void DontDestroyThisGameobject::OnCreate() {
    Singleton::OnCreate();
    if (object().destroyPending()) return;  // a duplicate
    if (object().childCount() == 0)
        engine().destroy(object());
    else
        engine().keepAcrossScenes(object());
}

}  // namespace core
