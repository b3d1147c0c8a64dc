// The keyboard commands of the edit window, driven through on_key and on_special_key against
// the object model, without a window.
#include "facetor/edit_keys.h"
#include "facetor/help_text.h"
#include "tests/facetor/ui_objects.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace facetor;
using namespace facetor_test;

namespace {

constexpr unsigned char TAB = 9;
constexpr unsigned char SQUARED = 178;  // "²"
constexpr unsigned char SPACE = 32;
constexpr unsigned char DEL = 127;
constexpr unsigned char BACKSPACE = 8;

// The tests work on the global `object_model` and `view_state`, so a selection or zoom left by one
// test would reach the next. The reset beforehand also supplies the starting values that some
// tests rely on, such as a view distance of 90.
class EditKeys : public testing::Test {
protected:
    void SetUp() override { reset_editor(); }
    void TearDown() override { reset_editor(); }
};

// The counts come in list order. A deleted polygon shortens the result, while a polygon that has
// no points stays in it as 0.
std::vector<int> point_counts()
{
    std::vector<int> counts;
    for (const Polygon& p : object_model.polygon_list) counts.push_back(p.count());
    return counts;
}

// The x values serve as point labels: the tests expect `build_object` to number polygon 0 from 0
// and polygon 1 from 100. `polygon` must not be null.
std::vector<int> xs_of(const Polygon* polygon)
{
    std::vector<int> xs;
    for (const PolygonPoint& p : polygon->points) xs.push_back(p.x);
    return xs;
}

// ---------------------------------------------------------------------------------------
// Selection states

struct TransitionCase {
    const char* name;
    std::vector<int> counts;  // points of each polygon before
    // The two values together give the state: -1, -1 is the whole object, 1, -1 is polygon 1 in
    // polygon mode, and 1, 0 is its first point in point mode.
    int polygon, point;       // selection before (-1: none / polygon mode)
    std::vector<unsigned char> keys;
    // The position refers to the list after the keys. Deleting polygon 0 of {4, 3, 2} is expected
    // to give 0 again, which is now the polygon with 3 points.
    int expected_polygon, expected_point;  // selection after, as list position
    std::vector<int> expected_counts;      // points of each polygon after
};

// The parameter comes in through WithParamInterface because `EditKeys` already derives from
// testing::Test. TestWithParam would bring in a second Test base.
class SelectionTransitions : public EditKeys, public testing::WithParamInterface<TransitionCase> {};

TEST_P(SelectionTransitions, KeysMoveTheSelectionAsTheStateTableSays)
{
    const TransitionCase& c = GetParam();
    build_object(c.counts);
    select(c.polygon, c.point);
    // The keys act one after the other on the same object. The state is compared after the last
    // key, so a wrong step in between shows only through its effect on the end state.
    for (unsigned char key : c.keys) on_key(key, 0, 0);
    EXPECT_EQ(index_of(object_model.selected_polygon), c.expected_polygon);
    EXPECT_EQ(object_model.selected_point, c.expected_point);
    EXPECT_EQ(point_counts(), c.expected_counts);
    // The invariants hold after every command.
    if (!object_model.selected_polygon) {
        EXPECT_EQ(object_model.selected_point, -1);
    } else {
        // A selected point must lie below the point count, which matters most after a deletion.
        // Polygon mode passes too, even for a polygon without points, since -1 is less than 0.
        EXPECT_LT(object_model.selected_point, object_model.selected_polygon->count());
    }
}

// The whole object is one stop in the round of polygons. With {4, 3}, four TABs from nothing
// selected go to 0, 1, none and 0 again. Points wrap directly instead: in a polygon of 4, TAB on
// point 3 gives point 0. Deleting keeps the index while it is still valid, so point 1 of 4 stays
// 1, but point 2 of 3 becomes 0 because two points remain.
const TransitionCase TRANSITIONS[] = {
    {"TabOnEmptyObjectStays", {}, -1, -1, {TAB}, -1, -1, {}},
    {"SquaredOnEmptyObjectStays", {}, -1, -1, {SQUARED}, -1, -1, {}},
    {"TabFromObjectSelectsFirst", {4, 3, 2}, -1, -1, {TAB}, 0, -1, {4, 3, 2}},
    {"SquaredFromObjectSelectsLast", {4, 3, 2}, -1, -1, {SQUARED}, 2, -1, {4, 3, 2}},
    {"TabSelectsNext", {4, 3, 2}, 0, -1, {TAB}, 1, -1, {4, 3, 2}},
    {"TabPastLastIsObject", {4, 3, 2}, 2, -1, {TAB}, -1, -1, {4, 3, 2}},
    {"SquaredSelectsPrevious", {4, 3, 2}, 1, -1, {SQUARED}, 0, -1, {4, 3, 2}},
    {"SquaredBeforeFirstIsObject", {4, 3, 2}, 0, -1, {SQUARED}, -1, -1, {4, 3, 2}},
    {"TabWalksRoundThroughObject", {4, 3}, -1, -1, {TAB, TAB, TAB, TAB}, 0, -1, {4, 3}},
    {"SpaceEntersPointModeOnPointZero", {4, 3}, 1, -1, {SPACE}, 1, 0, {4, 3}},
    {"SpaceOnPolygonWithoutPointsDoesNothing", {4, 0}, 1, -1, {SPACE}, 1, -1, {4, 0}},
    {"SpaceLeavesPointMode", {4, 3}, 1, 2, {SPACE}, 1, -1, {4, 3}},
    {"SpaceWithNothingSelectedDoesNothing", {4}, -1, -1, {SPACE}, -1, -1, {4}},
    {"TabInPointModeNextPoint", {4}, 0, 1, {TAB}, 0, 2, {4}},
    {"TabFromLastPointWrapsToZero", {4}, 0, 3, {TAB}, 0, 0, {4}},
    {"SquaredFromPointZeroWrapsToLast", {4}, 0, 0, {SQUARED}, 0, 3, {4}},
    {"SquaredInPointModePreviousPoint", {4}, 0, 2, {SQUARED}, 0, 1, {4}},
    {"DeletePolygonSelectsFollowing", {4, 3, 2}, 0, -1, {DEL}, 0, -1, {3, 2}},
    {"DeleteMiddlePolygon", {4, 3, 2}, 1, -1, {DEL}, 1, -1, {4, 2}},
    {"DeleteLastPolygonIsObject", {4, 3, 2}, 2, -1, {DEL}, -1, -1, {4, 3}},
    {"DeleteOnlyPolygonLeavesEmptyObject", {4}, 0, -1, {DEL}, -1, -1, {}},
    {"DeleteWithNothingSelectedDoesNothing", {4, 3}, -1, -1, {DEL}, -1, -1, {4, 3}},
    {"DeleteMiddlePointKeepsIndex", {4}, 0, 1, {DEL}, 0, 1, {3}},
    {"DeleteLastPointSelectsPointZero", {3}, 0, 2, {DEL}, 0, 0, {2}},
    {"DeleteOnlyPointGoesToFollowingPolygonPointZero", {1, 3}, 0, 0, {DEL}, 0, 0, {3}},
    {"DeleteOnlyPointOfLastPolygonIsObject", {3, 1}, 1, 0, {DEL}, -1, -1, {3}},
    {"DeleteOnlyPointBeforePointlessPolygonIsPolygonMode", {1, 0}, 0, 0, {DEL}, 0, -1, {0}},
    {"DeleteOnlyPointOfOnlyPolygonIsEmptyObject", {1}, 0, 0, {DEL}, -1, -1, {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, SelectionTransitions, testing::ValuesIn(TRANSITIONS),
                         [](const auto& info) { return std::string(info.param.name); });

// The transition table compares counts and indexes, which cannot tell which point went. Here the x
// values can: deleting index 2 of 0, 1, 2 leaves 0, 1, and deleting index 0 then leaves 1.
TEST_F(EditKeys, DeletingTheLastPointRemovesThatPoint)
{
    build_object({3});
    select(0, 2);
    on_key(DEL, 0, 0);
    EXPECT_EQ(xs_of(polygon_at(0)), (std::vector<int>{0, 1}));
    select(0, 0);
    on_key(DEL, 0, 0);
    EXPECT_EQ(xs_of(polygon_at(0)), (std::vector<int>{1}));
}

// ---------------------------------------------------------------------------------------
// Moves

enum class Mode { OBJECT, POLYGON, POINT };

struct MoveCase {
    const char* name;
    Mode mode;
    int key;
    // The test applies the same delta to the other points that the mode should move, and expects
    // the remaining points to be unchanged.
    PolygonPoint delta;  // what the key adds to point 1 of polygon 0
};

class Moves : public EditKeys, public testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, ArrowAndPageKeysMoveWhatIsSelected)
{
    const MoveCase& c = GetParam();
    // The tracked point has a different value on each axis, so a change on the wrong axis cannot
    // pass unnoticed. The second polygon is there to tell a move of the object from a move of one
    // polygon.
    add_polygon_with({{5, 5, 5}, {10, 20, 30}, {-5, -5, -5}});
    add_polygon_with({{7, 8, 9}});
    // Object mode makes no `select` call, so it depends on nothing being selected after the
    // polygons are added.
    if (c.mode == Mode::POLYGON) select(0, -1);
    if (c.mode == Mode::POINT) select(0, 1);

    on_special_key(c.key, 0, 0);

    // For "ObjectUp" the delta is {0, -1, 0}, so the expected points are {10, 19, 30}, {5, 4, 5}
    // and {7, 7, 9}. For "PointLeftAddsToX" they are {11, 20, 30}, {5, 5, 5} and {7, 8, 9}.
    const PolygonPoint moved{10 + c.delta.x, 20 + c.delta.y, 30 + c.delta.z};
    EXPECT_EQ(polygon_at(0)->points[1], moved);
    // The other point of the same polygon moves with it except in point mode.
    const PolygonPoint d = c.delta;
    const PolygonPoint first =
        c.mode == Mode::POINT ? PolygonPoint{5, 5, 5} : PolygonPoint{5 + d.x, 5 + d.y, 5 + d.z};
    EXPECT_EQ(polygon_at(0)->points[0], first);
    // The other polygon moves only with the whole object.
    const PolygonPoint other =
        c.mode == Mode::OBJECT ? PolygonPoint{7 + d.x, 8 + d.y, 9 + d.z} : PolygonPoint{7, 8, 9};
    EXPECT_EQ(polygon_at(1)->points[0], other);
}

// The signs follow the axes of the model, not the words on the keys: up lowers y and down raises
// it, while page up raises z and page down lowers it.
const MoveCase MOVES[] = {
    {"ObjectLeft", Mode::OBJECT, GLUT_KEY_LEFT, {-1, 0, 0}},
    {"ObjectRight", Mode::OBJECT, GLUT_KEY_RIGHT, {1, 0, 0}},
    {"ObjectUp", Mode::OBJECT, GLUT_KEY_UP, {0, -1, 0}},
    {"ObjectDown", Mode::OBJECT, GLUT_KEY_DOWN, {0, 1, 0}},
    {"ObjectPageUp", Mode::OBJECT, GLUT_KEY_PAGE_UP, {0, 0, 1}},
    {"ObjectPageDown", Mode::OBJECT, GLUT_KEY_PAGE_DOWN, {0, 0, -1}},
    {"PolygonLeft", Mode::POLYGON, GLUT_KEY_LEFT, {-1, 0, 0}},
    {"PolygonRight", Mode::POLYGON, GLUT_KEY_RIGHT, {1, 0, 0}},
    {"PolygonUp", Mode::POLYGON, GLUT_KEY_UP, {0, -1, 0}},
    {"PolygonDown", Mode::POLYGON, GLUT_KEY_DOWN, {0, 1, 0}},
    {"PolygonPageUp", Mode::POLYGON, GLUT_KEY_PAGE_UP, {0, 0, 1}},
    {"PolygonPageDown", Mode::POLYGON, GLUT_KEY_PAGE_DOWN, {0, 0, -1}},
    // In point mode left and right run the other way.
    {"PointLeftAddsToX", Mode::POINT, GLUT_KEY_LEFT, {1, 0, 0}},
    {"PointRightSubtractsFromX", Mode::POINT, GLUT_KEY_RIGHT, {-1, 0, 0}},
    {"PointUp", Mode::POINT, GLUT_KEY_UP, {0, -1, 0}},
    {"PointDown", Mode::POINT, GLUT_KEY_DOWN, {0, 1, 0}},
    {"PointPageUp", Mode::POINT, GLUT_KEY_PAGE_UP, {0, 0, 1}},
    {"PointPageDown", Mode::POINT, GLUT_KEY_PAGE_DOWN, {0, 0, -1}},
};

INSTANTIATE_TEST_SUITE_P(Keys, Moves, testing::ValuesIn(MOVES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditKeys, OtherSpecialKeysChangeNothing)
{
    add_polygon_with({{1, 2, 3}, {4, 5, 6}});
    // With a point selected, a stray move would change its coordinates and a stray duplication
    // would lengthen the point list, so the comparisons below would notice either.
    select(0, 0);
    // F2, HOME, and the Shift and Control codes freeglut reports as special keys.
    for (int key : {GLUT_KEY_F2, GLUT_KEY_HOME, GLUT_KEY_END, 112, 113, 114, 115, 116, 117}) {
        on_special_key(key, 0, 0);
    }
    EXPECT_EQ(polygon_at(0)->points, (std::vector<PolygonPoint>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(object_model.polygon_list.size(), 1u);
    EXPECT_EQ(object_model.selected_point, 0);
}

// ---------------------------------------------------------------------------------------
// Duplication

TEST_F(EditKeys, InsertThenRightLeavesTheCopyAtTheOldPlace)
{
    add_polygon_with({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    select(0, -1);
    on_special_key(GLUT_KEY_INSERT, 0, 0);
    // This has to be an ASSERT, because the checks further down read the polygon at position 1,
    // which exists only if the copy was made.
    ASSERT_EQ(object_model.polygon_list.size(), 2u);
    EXPECT_EQ(index_of(object_model.selected_polygon), 0);  // the selection stays on the original
    on_special_key(GLUT_KEY_RIGHT, 0, 0);
    // The copy must own its points. Moving the original from x = 0, 10, 10 to 1, 11, 11 has to
    // leave the copy at 0, 10, 10.
    EXPECT_EQ(polygon_at(0)->points,
              (std::vector<PolygonPoint>{{1, 0, 0}, {11, 0, 0}, {11, 0, 10}}));
    EXPECT_EQ(polygon_at(1)->points,
              (std::vector<PolygonPoint>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
}

TEST_F(EditKeys, InsertInPointModeDoublesThePointAndKeepsTheFirst)
{
    add_polygon_with({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    select(0, 1);
    on_special_key(GLUT_KEY_INSERT, 0, 0);
    EXPECT_EQ(xs_of(polygon_at(0)), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(object_model.selected_point, 1);
    on_special_key(GLUT_KEY_LEFT, 0, 0);  // point mode: x + 1 on the first copy only
    // The twins at indexes 1 and 2 start out equal, so the move is what tells them apart. Index 1
    // goes from 1 to 2 and index 2 keeps 1, which shows that the selection is on the first of the
    // pair.
    EXPECT_EQ(xs_of(polygon_at(0)), (std::vector<int>{0, 2, 1, 2}));
}

TEST_F(EditKeys, InsertWithNothingSelectedDoesNothing)
{
    build_object({3});
    on_special_key(GLUT_KEY_INSERT, 0, 0);
    EXPECT_EQ(point_counts(), (std::vector<int>{3}));
}

// ---------------------------------------------------------------------------------------
// Colour cycle

struct CycleCase {
    const char* name;
    int textures;
    // A texture of -1 means that the polygon has none. Otherwise it is an index into the loaded
    // textures, and the colour index is kept beside it.
    int colour, texture;                       // of the selected polygon before
    std::vector<std::pair<int, int>> presses;  // (colour, texture) after each BACKSPACE
};

class ColourCycle : public EditKeys, public testing::WithParamInterface<CycleCase> {};

TEST_P(ColourCycle, BackspaceStepsThroughColoursThenTextures)
{
    const CycleCase& c = GetParam();
    // The cycle only reads how many textures there are.
    object_model.texture_count = c.textures;
    // Three points are enough here, as the cycle is judged by the colour and texture indexes
    // alone. Selecting the polygon is necessary, because BACKSPACE does nothing without a
    // selection.
    add_polygon_with({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, c.colour, c.texture);
    select(0, -1);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        // The presses build on each other, so expectation i describes the polygon after i + 1
        // presses from the starting pair.
        on_key(BACKSPACE, 0, 0);
        EXPECT_EQ(polygon_at(0)->colour, c.presses[i].first) << "press " << i + 1;
        EXPECT_EQ(polygon_at(0)->texture, c.presses[i].second) << "press " << i + 1;
    }
}

// The order is the colours, then the textures, then colour 0 again. With two textures, (1, -1)
// goes to (0, 0), (0, 1) and (0, -1): entering the textures from the last colour already sets the
// colour to 0. A polygon that starts as (1, 0) steps to (1, 1) with its colour kept, and the
// colour becomes 0 only when the textures run out.
const CycleCase CYCLES[] = {
    {"WhiteWithoutTexturesGoesToBlack", 0, 1, -1, {{0, -1}, {1, -1}, {0, -1}}},
    {"WhiteWithOneTextureGoesToTheTexture", 1, 1, -1, {{0, 0}, {0, -1}, {1, -1}, {0, 0}}},
    {"TexturesInOrderThenFirstColour", 2, 1, -1, {{0, 0}, {0, 1}, {0, -1}}},
    {"TexturedPolygonKeepsItsColourUntilTheLastTexture", 2, 1, 0, {{1, 1}, {0, -1}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, ColourCycle, testing::ValuesIn(CYCLES),
                         [](const auto& info) { return std::string(info.param.name); });

// The first press has no selection and must leave colour 0. The second has a point selected and
// still changes the colour of the whole polygon, since colour belongs to polygons and not to
// points.
TEST_F(EditKeys, BackspaceActsInPointModeAndNotWithoutSelection)
{
    add_polygon_with({{0, 0, 0}}, 0);
    on_key(BACKSPACE, 0, 0);
    EXPECT_EQ(polygon_at(0)->colour, 0);
    select(0, 0);
    on_key(BACKSPACE, 0, 0);
    EXPECT_EQ(polygon_at(0)->colour, 1);
}

// ---------------------------------------------------------------------------------------
// Point order and zoom

struct OrderCase {
    const char* name;
    Mode mode;
    unsigned char key;
    std::vector<int> expected_xs;  // of polygon 0, whose points start as 0 1 2 3
};

class PointOrder : public EditKeys, public testing::WithParamInterface<OrderCase> {};

TEST_P(PointOrder, DAndRReorderOnlyInPolygonMode)
{
    const OrderCase& c = GetParam();
    build_object({4});
    if (c.mode == Mode::POLYGON) select(0, -1);
    // Point 2 is neither first nor last, and the order of all four points is compared, so a shift
    // or reversal made in point mode would show.
    if (c.mode == Mode::POINT) select(0, 2);
    on_key(c.key, 0, 0);
    EXPECT_EQ(xs_of(polygon_at(0)), c.expected_xs);
}

// 'd' moves the first point to the end, so 0 1 2 3 becomes 1 2 3 0, and 'r' turns the list round
// to 3 2 1 0. The capital letters are separate keys without a binding.
const OrderCase ORDERS[] = {
    {"DShiftsInPolygonMode", Mode::POLYGON, 'd', {1, 2, 3, 0}},
    {"RReversesInPolygonMode", Mode::POLYGON, 'r', {3, 2, 1, 0}},
    {"CapitalDDoesNothing", Mode::POLYGON, 'D', {0, 1, 2, 3}},
    {"CapitalRDoesNothing", Mode::POLYGON, 'R', {0, 1, 2, 3}},
    {"DInPointModeDoesNothing", Mode::POINT, 'd', {0, 1, 2, 3}},
    {"RInPointModeDoesNothing", Mode::POINT, 'r', {0, 1, 2, 3}},
    {"DInObjectStateDoesNothing", Mode::OBJECT, 'd', {0, 1, 2, 3}},
    {"RInObjectStateDoesNothing", Mode::OBJECT, 'r', {0, 1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Keys, PointOrder, testing::ValuesIn(ORDERS),
                         [](const auto& info) { return std::string(info.param.name); });

// One step is a factor of 1.1. From 90, ')' gives 90 * 1.1 = 99, the first '=' divides back to 90,
// and the second gives about 81.82. The comparisons after a division allow a small difference,
// because float rounding need not restore the exact value.
TEST_F(EditKeys, ZoomOutThenInComesBackToTheStartDistance)
{
    on_key(')', 0, 0);
    EXPECT_FLOAT_EQ(view_state.view_distance, 99.0f);
    on_key('=', 0, 0);
    EXPECT_NEAR(view_state.view_distance, 90.0f, 1e-4);
    on_key('=', 0, 0);
    EXPECT_NEAR(view_state.view_distance, 90.0f / 1.1f, 1e-4);
}

TEST_F(EditKeys, UnboundCharactersChangeNothing)
{
    build_object({3, 2});
    // A selection in point mode on the second polygon lets stray selection changes, moves and
    // deletions show up below.
    select(1, 1);
    // The counter is an int on purpose: an unsigned char would wrap from 255 to 0 and the loop
    // would not end.
    for (int key = 0; key < 256; ++key) {
        switch (key) {
        // These are the bound keys. `continue` inside the switch goes on with the next key of the
        // for loop. A key that gains a binding has to be added here, and Escape (27) must stay in
        // the list because it would end the test program.
        case 8:
        case 9:
        case 27:
        case 32:
        case ')':
        case '=':
        case 'd':
        case 'r':
        case 127:
        case 178: continue;
        default: on_key(static_cast<unsigned char>(key), 0, 0);
        }
    }
    EXPECT_EQ(index_of(object_model.selected_polygon), 1);
    EXPECT_EQ(object_model.selected_point, 1);
    EXPECT_EQ(point_counts(), (std::vector<int>{3, 2}));
    EXPECT_EQ(xs_of(polygon_at(1)), (std::vector<int>{100, 101}));
    EXPECT_FLOAT_EQ(view_state.view_distance, 90.0f);
}

// The exit happens in a child process started by EXPECT_EXIT, so the test program itself goes on,
// and nothing the key changes there reaches the other tests.
TEST(EditKeysExit, EscapeEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(on_key(27, 0, 0), testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------
// Help

TEST(Help, TextIsPrintedByteForByte)
{
    // The adjacent literals join into one string, so the leading spaces, the blank lines and the
    // final line ends are all part of the comparison. Any edit to the help text has to be repeated
    // here exactly.
    const std::string expected =
        "\n                     - AIDE -\n\n"
        "    Facetor: Editeur sommaire d'objets en 3D\n"
        "             par l'equipe de developpement Korvex\n"
        "      Derniere version: Le 23.03.1999\n\n"
        "    Presentation:\n"
        " La fenetre principale est la fenetre d'edition de l'objet.\n"
        "Toutes les modifications sont visibles instantanement dans\n"
        "fenetre.\n"
        " La barre verticale a droite contient la palette de couleurs\n"
        "La couleur de la face selectionnee de l'objet en cours\n"
        "d'edition est celle du motif en rotation sur cette barre.\n"
        "Sur cette barre sont egalement representees les textures en\n"
        "memoire.\n"
        "Notez que ne sont representees que les couleurs et textures\n"
        "chargees a l'importation de l'objet ou celles ajoutees\n"
        "manuellement.\n\n"
        "De nombreuses fonctionnalites sont accessibles a partir du\n"
        "menu qui peut etre appele en cliquant avec le bouton droite\n"
        "de la souris dans la fenetre d'edition\n\n"
        "Raccourcis clavier:\n"
        "      [TAB] .... Passer a la selection suivante.\n"
        "        [\262] .... Revenir a la selection precedente.\n"
        "   [ESPACE] .... Permuter le mode Selection du polygone <-> Selection du point.\n"
        "[BACKSPACE] .... Changer la couleur de la face selectionnee.\n"
        "    [INSER] .... Dupliquer la selection.\n"
        "    [SUPPR] .... Supprimer la selection.\n"
        "        [r] .... Inverser l'ordre des points du polygone selectionne.\n"
        "        [d] .... Decaler les indices des points du polygone selectionne.\n"
        "   [Gauche] .... Deplacer negativement l'objet ou la selection sur l'axe des X.\n"
        "   [Droite] .... Deplacer positivement l'objet ou la selection sur l'axe des X.\n"
        "     [Haut] .... Deplacer negativement l'objet ou la selection sur l'axe des Y.\n"
        "      [Bas] .... Deplacer positivement l'objet ou la selection sur l'axe des Y.\n"
        "[Page suiv] .... Deplacer negativement l'objet ou la selection sur l'axe des Z.\n"
        "[Page prec] .... Deplacer positivement l'objet ou la selection sur l'axe des Z.\n"
        "        [)] .... Dezoomer sur l'objet en cours d'edition.\n"
        "        [=] .... Zoomer sur l'objet en cours d'edition.\n"
        "       [F1] .... Obtenir cette aide.\n"
        "      [ESC] .... Quitter le logiciel.\n"
        "\n\n";
    EXPECT_EQ(help_text(), expected);

    // "²" is the single Windows-1252 byte 0xB2, not UTF-8, and the only byte above ASCII.
    std::string high;
    // The cast matters where char is signed: the byte 0xB2 would then be negative and would not
    // compare as 0x80 or more. Had the text been saved as UTF-8, `high` would hold the two bytes
    // "\302\262" and the check would fail.
    for (char ch : help_text())
        if (static_cast<unsigned char>(ch) >= 0x80) high += ch;
    EXPECT_EQ(high, "\262");
}

// F1 must print the text of `help_text()` and nothing around it, so the content itself is checked
// once, in the test above.
TEST(Help, F1PrintsTheHelpOnStandardOutput)
{
    testing::internal::CaptureStdout();
    on_special_key(GLUT_KEY_F1, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), help_text());
}

}  // namespace
