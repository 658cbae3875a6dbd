/*
 * Checks the order in which interface graphics are drawn, and that it keeps up with changes to the
 * canvases and graphics. Each row of a table makes one change to a fresh screen whose order has
 * already been asked for once, then compares the names of all graphics drawn, first to last.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"

namespace brickfall::testing {
namespace {

// Canvas "A" (order 0) holds a1 and a2; canvas "B" (order 1) holds b1 and the nested
// canvas "C" (order -1), which holds c1.
struct Screen {
    // The members below are initialised in this order by helpers that use the engine, so it must
    // come first, then the canvases, then the images placed in them. C is created before b1 and so
    // comes before it among B's children, which decides the case of equal orders.
    Engine engine;
    Canvas* a = AddCanvas("A", 0, nullptr);
    Canvas* b = AddCanvas("B", 1, nullptr);
    Canvas* c = AddCanvas("C", -1, b);
    Image* a1 = AddImage("a1", *a);
    Image* a2 = AddImage("a2", *a);
    Image* b1 = AddImage("b1", *b);
    Image* c1 = AddImage("c1", *c);

    // A null parent leaves the canvas at the top level.
    Canvas* AddCanvas(const std::string& name, int order, Canvas* parent) {
        GameObject& object = engine.CreateGameObject(name);
        if (parent) {
            object.transform().SetParent(&parent->transform());
        }
        auto* canvas = object.AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    Image* AddImage(const std::string& name, Canvas& canvas) {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetParent(&canvas.transform());
        return object.AddComponent<Image>();
    }

    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const Graphic* graphic : UiModule::GraphicsInDrawOrder(engine)) {
            names.push_back(graphic->gameObject().name());
        }
        return names;
    }
};

// One row of the table: what was changed, how, and the full list expected afterwards.
struct Change {
    const char* what;
    std::function<void(Screen&)> make;
    std::vector<std::string> drawn;
};

// The order is asked for once before each change, so a list kept from before the change
// would show.
TEST(UiDrawOrderTest, FollowsEveryChangeAfterTheFirstGathering) {
    // The nested canvas is sorted by its own order among all canvases, not within its parent: C at
    // -1, A at 0 and B at 1 give c1, a1, a2, b1. With C at 0 it ties with A, which comes earlier
    // in the hierarchy, so c1 moves behind a2. A graphic moved under B becomes its last child and
    // is drawn after b1.
    const std::vector<Change> changes = {
        {"nothing", [](Screen&) {}, {"c1", "a1", "a2", "b1"}},
        {"a sorting order", [](Screen& s) { s.a->SetSortingOrder(5); }, {"c1", "b1", "a1", "a2"}},
        {"equal orders keep hierarchy order",
         [](Screen& s) { s.c->SetSortingOrder(0); },
         {"a1", "a2", "c1", "b1"}},
        {"a graphic disabled", [](Screen& s) { s.a1->SetEnabled(false); }, {"c1", "a2", "b1"}},
        {"a canvas disabled", [](Screen& s) { s.a->SetEnabled(false); }, {"c1", "b1"}},
        {"a nested canvas's object deactivated",
         [](Screen& s) { s.c->gameObject().SetActive(false); },
         {"a1", "a2", "b1"}},
        {"a graphic added",
         [](Screen& s) { s.AddImage("a3", *s.a); },
         {"c1", "a1", "a2", "a3", "b1"}},
        {"a graphic destroyed",
         [](Screen& s) { s.engine.DestroyImmediate(s.a2->gameObject()); },
         {"c1", "a1", "b1"}},
        {"a graphic moved to another canvas",
         [](Screen& s) { s.a1->transform().SetParent(&s.b->transform()); },
         {"c1", "a2", "b1", "a1"}},
        {"a canvas added",
         [](Screen& s) { s.AddImage("d1", *s.AddCanvas("D", 2, nullptr)); },
         {"c1", "a1", "a2", "b1", "d1"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Built anew for each row, so that changes do not add up and each expected list starts
        // from the same screen.
        Screen screen;
        screen.Drawn();
        change.make(screen);
        EXPECT_EQ(screen.Drawn(), change.drawn);
    }
}

}  // namespace
}  // namespace brickfall::testing
