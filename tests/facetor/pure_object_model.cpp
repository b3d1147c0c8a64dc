// The edited object: point and polygon operations, the list links, the palette and the
// texture table.
#include "facetor/object_model.h"

#include "common/sgi_image.h"
#include "tests/facetor/pure_io_support.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using namespace facetor;
using namespace facetor_test;

// No two of these points are equal, and no two share a coordinate, so a point that is lost,
// doubled or out of place shows in a comparison of whole lists.
const PolygonPoint P{1, 2, 3};
const PolygonPoint Q{4, 5, 6};
const PolygonPoint R{7, 8, 9};
const PolygonPoint S{-1, -2, -3};

// ---------------------------------------------------------------------------------------
// Point operations

struct PointCase {
    // One operation with the full list of points before and after it. std::function lets a case
    // hold either a plain function such as shift_points or a lambda that fixes the index and the
    // distances.
    const char* name;
    std::function<void(Polygon*)> operation;
    Points before;
    Points after;
};

class PointOperation : public FreshModel, public testing::WithParamInterface<PointCase> {};

TEST_P(PointOperation, GivesThePointsInOrder)
{
    // The polygon is made inside the model's own list, so the operation works on it as it would on
    // one being edited.
    Polygon* polygon = make_polygon(GetParam().before);
    GetParam().operation(polygon);
    EXPECT_EQ(polygon->points, GetParam().after);
    // count() is checked apart from the list, since callers use it as an int in place of the
    // vector's size.
    EXPECT_EQ(polygon->count(), static_cast<int>(GetParam().after.size()));
}

// An index outside the list, negative or equal to the count, must leave the points alone. Shifting
// takes the first point to the end, so P Q R becomes Q R P. In "move", P = (1, 2, 3) plus (1, -1,
// 2) gives (2, 1, 5). In "move_wraps", INT_MAX + 1 must give INT_MIN and INT_MIN - 1 must give
// INT_MAX; signed overflow is undefined in C++, so a plain int addition does not guarantee this.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointOperation,
    testing::Values(
        PointCase{
            "duplicate_middle", [](Polygon* p) { duplicate_point(p, 1); }, {P, Q, R}, {P, Q, Q, R}},
        PointCase{
            "duplicate_last", [](Polygon* p) { duplicate_point(p, 2); }, {P, Q, R}, {P, Q, R, R}},
        PointCase{"duplicate_only", [](Polygon* p) { duplicate_point(p, 0); }, {P}, {P, P}},
        PointCase{
            "duplicate_past_end", [](Polygon* p) { duplicate_point(p, 3); }, {P, Q, R}, {P, Q, R}},
        PointCase{
            "duplicate_negative", [](Polygon* p) { duplicate_point(p, -1); }, {P, Q, R}, {P, Q, R}},
        PointCase{"duplicate_on_empty", [](Polygon* p) { duplicate_point(p, 0); }, {}, {}},
        PointCase{"delete_first", [](Polygon* p) { delete_point(p, 0); }, {P, Q, R}, {Q, R}},
        PointCase{"delete_last", [](Polygon* p) { delete_point(p, 2); }, {P, Q, R}, {P, Q}},
        PointCase{"delete_only", [](Polygon* p) { delete_point(p, 0); }, {P}, {}},
        PointCase{"delete_past_end", [](Polygon* p) { delete_point(p, 3); }, {P, Q, R}, {P, Q, R}},
        PointCase{"delete_negative", [](Polygon* p) { delete_point(p, -1); }, {P, Q, R}, {P, Q, R}},
        PointCase{"shift_three", shift_points, {P, Q, R}, {Q, R, P}},
        PointCase{"shift_four", shift_points, {P, Q, R, S}, {Q, R, S, P}},
        PointCase{"shift_one", shift_points, {P}, {P}},
        PointCase{"shift_empty", shift_points, {}, {}},
        PointCase{"reverse_three", reverse_points, {P, Q, R}, {R, Q, P}},
        PointCase{"reverse_four", reverse_points, {P, Q, R, S}, {S, R, Q, P}},
        PointCase{"reverse_empty", reverse_points, {}, {}},
        PointCase{"move",
                  [](Polygon* p) { move_polygon(p, 1, -1, 2); },
                  {P, S},
                  {{2, 1, 5}, {0, -3, -1}}},
        // Wraps like the machine's integers rather than overflowing into undefined behaviour.
        PointCase{"move_wraps",
                  [](Polygon* p) { move_polygon(p, 1, -1, 0); },
                  {{INT_MAX, INT_MIN, 0}},
                  {{INT_MIN, INT_MAX, 0}}},
        PointCase{"move_point",
                  [](Polygon* p) { move_point(p, 1, -1, 0, 2); },
                  {P, Q, R},
                  {P, {3, 5, 8}, R}},
        // The fuzzer's finding: a point read at the end of the range, moved by a key.
        PointCase{"move_point_wraps",
                  [](Polygon* p) { move_point(p, 0, -1, 1, 0); },
                  {{INT_MIN, INT_MAX, 0}},
                  {{INT_MAX, INT_MIN, 0}}},
        PointCase{"move_point_past_end",
                  [](Polygon* p) { move_point(p, 3, 1, 1, 1); },
                  {P, Q, R},
                  {P, Q, R}}),
    [](const auto& info) { return info.param.name; });

// Inside this unnamed namespace the fixture's name hides facetor::ObjectModel, which the using
// directive brings in further out. Code here that needs the model's type has to write it with its
// namespace.
class ObjectModel : public FreshModel {};

TEST_F(ObjectModel, OperationsOnNoPolygonDoNothing)
{
    // A polygon is present so that a null argument cannot quietly fall back on it: after the seven
    // calls it must be the sole one and hold the same points.
    make_polygon({P, Q, R});
    delete_point(nullptr, 0);
    duplicate_point(nullptr, 0);
    reverse_points(nullptr);
    shift_points(nullptr);
    move_polygon(nullptr, 1, 1, 1);
    delete_polygon(nullptr);
    duplicate_polygon(nullptr);
    ASSERT_EQ(object_model.polygon_list.size(), 1u);
    EXPECT_EQ(object_model.polygon_list.front().points, (Points{P, Q, R}));
}

TEST_F(ObjectModel, AddPointGoesToTheLastPolygonAndNeedsOne)
{
    // With no polygon in the list there is nothing to add to, so the point is dropped and no
    // polygon is made for it.
    add_point(1, 2, 3);
    EXPECT_TRUE(object_model.polygon_list.empty());

    Polygon* first = make_polygon({P});
    Polygon* second = make_polygon({});
    object_model.selected_polygon = first;  // the selection does not decide where points go
    add_point(Q.x, Q.y, Q.z);
    EXPECT_EQ(first->points, Points{P});
    EXPECT_EQ(second->points, Points{Q});
}

TEST_F(ObjectModel, MoveObjectMovesEveryPointOfEveryPolygon)
{
    Polygon* a = make_polygon({P, Q});
    Polygon* b = make_polygon({R});
    // Moves along x alone, so the unchanged y and z show that the three distances are not mixed
    // up. Nothing is selected, and both polygons must move all the same.
    move_object(1, 0, 0);
    EXPECT_EQ(a->points, (Points{{2, 2, 3}, {5, 5, 6}}));
    EXPECT_EQ(b->points, (Points{{8, 8, 9}}));
}

// ---------------------------------------------------------------------------------------
// Polygons and the list

TEST_F(ObjectModel, AddPolygonAppendsWithLinksBothWays)
{
    // The addresses are kept and compared after later additions, so the list must not move its
    // elements when it grows. The selection holds such a pointer too.
    Polygon* a = add_polygon(1, -1, false);
    Polygon* b = add_polygon(0, 3, true);
    Polygon* c = add_polygon(1, -1, false);
    EXPECT_EQ(polygons_in_order(), (std::vector<Polygon*>{a, b, c}));
    EXPECT_EQ(b->colour, 0);
    EXPECT_EQ(b->texture, 3);
    EXPECT_TRUE(b->colour_only);
    EXPECT_EQ(b->count(), 0);

    EXPECT_EQ(first_polygon(), a);
    EXPECT_EQ(last_polygon(), c);
    EXPECT_EQ(next_polygon(a), b);
    EXPECT_EQ(next_polygon(b), c);
    // The ends answer null and do not wrap around to the other side of the list, so a walk in
    // either direction can stop on null.
    EXPECT_EQ(next_polygon(c), nullptr);
    EXPECT_EQ(previous_polygon(c), b);
    EXPECT_EQ(previous_polygon(a), nullptr);
}

TEST_F(ObjectModel, EmptyListHasNoEnds)
{
    // Null is accepted as a starting point, so the answer of one step can be handed to the next
    // without a check.
    EXPECT_EQ(first_polygon(), nullptr);
    EXPECT_EQ(last_polygon(), nullptr);
    EXPECT_EQ(next_polygon(nullptr), nullptr);
    EXPECT_EQ(previous_polygon(nullptr), nullptr);
}

// `deleted` and the entries of `remaining` are positions in the order the polygons were made,
// counted from 0, not positions in the list after the deletion.
struct DeleteCase {
    const char* name;
    int polygons;
    int deleted;
    std::vector<int> remaining;
};

class DeletePolygon : public FreshModel, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletePolygon, UnlinksItAndKeepsTheOthersInOrder)
{
    std::vector<Polygon*> made;
    for (int i = 0; i < GetParam().polygons; ++i) made.push_back(make_polygon({{i, i, i}}));
    // The pointer to the deleted polygon stays in `made` but must not be followed from here on;
    // the expected list takes just the survivors.
    delete_polygon(made[static_cast<std::size_t>(GetParam().deleted)]);

    std::vector<Polygon*> expected;
    for (const int i : GetParam().remaining) expected.push_back(made[static_cast<std::size_t>(i)]);
    EXPECT_EQ(polygons_in_order(), expected);
    EXPECT_EQ(first_polygon(), expected.empty() ? nullptr : expected.front());
    // Calling front() on an empty vector is undefined, and the case named "only" leaves the list
    // empty.
    if (!expected.empty()) {
        EXPECT_EQ(previous_polygon(expected.front()), nullptr);
    }
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap to a huge number
    // for an empty list. Each neighbouring pair is checked in both directions.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        EXPECT_EQ(next_polygon(expected[i]), expected[i + 1]);
        EXPECT_EQ(previous_polygon(expected[i + 1]), expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletePolygon,
                         testing::Values(DeleteCase{"only", 1, 0, {}},
                                         DeleteCase{"first_of_three", 3, 0, {1, 2}},
                                         DeleteCase{"middle_of_three", 3, 1, {0, 2}},
                                         DeleteCase{"last_of_three", 3, 2, {0, 1}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ObjectModel, DeletingAPolygonOutsideTheListLeavesBothAlone)
{
    make_polygon({P});
    // This polygon lives on the stack and was not made by the model. Deletion must look for it in
    // the list first; releasing whatever pointer it is given would break here.
    Polygon stranger;
    stranger.points = {Q};
    delete_polygon(&stranger);
    EXPECT_EQ(object_model.polygon_list.size(), 1u);
    EXPECT_EQ(stranger.points, Points{Q});
}

TEST_F(ObjectModel, DeletePolygonLeavesTheSelectionToTheCaller)
{
    // The unselected polygon is deleted, so the selection must keep pointing at the other one,
    // whose address has to survive the removal of its neighbour.
    Polygon* a = make_polygon({P});
    Polygon* b = make_polygon({Q});
    object_model.selected_polygon = b;
    delete_polygon(a);
    EXPECT_EQ(object_model.selected_polygon, b);
}

// `copied` is the position of the source among the three polygons that the test makes.
struct DuplicateCase {
    const char* name;
    int copied;
};

class DuplicatePolygon : public FreshModel, public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicatePolygon, AppendsAnEqualCopyAtTheEnd)
{
    // The three differ in colour, texture, colour-only mark and number of points, so a field left
    // out of the copy shows up in at least one of the cases.
    std::vector<Polygon*> made = {make_polygon({P, Q, R}, 1, 2, false),
                                  make_polygon({S}, 0, -1, true), make_polygon({Q, R}, 1)};
    Polygon* source = made[static_cast<std::size_t>(GetParam().copied)];
    // Taken by value before the call. Comparing with the source afterwards would miss a change
    // made to the source and its copy alike.
    const Polygon before = *source;

    duplicate_polygon(source);

    ASSERT_EQ(object_model.polygon_list.size(), 4u);
    const Polygon* copy = last_polygon();
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->colour, before.colour);
    EXPECT_EQ(copy->texture, before.texture);
    EXPECT_EQ(copy->colour_only, before.colour_only);
    EXPECT_EQ(copy->points, before.points);
    EXPECT_EQ(source->points, before.points);  // the original is not grown
    // The copy must follow the polygon that was last before the call, wherever its source stands.
    // In "last_itself" that neighbour is the source, which must not take the new points itself.
    EXPECT_EQ(previous_polygon(copy), made.back());
}

INSTANTIATE_TEST_SUITE_P(Cases, DuplicatePolygon,
                         testing::Values(DuplicateCase{"first_of_three", 0},
                                         DuplicateCase{"colour_only", 1},
                                         DuplicateCase{"last_itself", 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ObjectModel, ClearObjectEmptiesTheListAndSelectionButNotTheTables)
{
    make_polygon({P, Q});
    object_model.selected_polygon = make_polygon({R});
    object_model.selected_point = 0;
    // This colour becomes entry 2. Finding the same number after the clearing, with the count
    // still at 3, shows that the palette was neither emptied nor renumbered.
    const int colour = find_or_add_colour(0.5f, 0.5f, 0.5f, 1);

    clear_object();

    EXPECT_TRUE(object_model.polygon_list.empty());
    EXPECT_EQ(object_model.selected_polygon, nullptr);
    EXPECT_EQ(object_model.selected_point, -1);
    EXPECT_EQ(object_model.colour_count, 3);
    EXPECT_EQ(find_or_add_colour(0.5f, 0.5f, 0.5f, 1), colour);
}

// ---------------------------------------------------------------------------------------
// Palette

TEST_F(ObjectModel, StartPaletteIsBlackThenWhite)
{
    EXPECT_EQ(object_model.colour_count, 2);
    // Asking for a start colour answers its place without adding anything, which the count below
    // confirms.
    EXPECT_EQ(find_or_add_colour(0, 0, 0, 1), 0);
    EXPECT_EQ(find_or_add_colour(1, 1, 1, 1), 1);
    EXPECT_EQ(object_model.colour_count, 2);
}

TEST_F(ObjectModel, InitColourTableRestoresTheStartColours)
{
    // Spoils a start entry as well as the count, because putting back the count alone would leave
    // a wrong colour at index 0.
    object_model.colour_table[0] = ColourEntry{0.3f, 0.3f, 0.3f, 0.3f};
    object_model.colour_count = 7;
    init_colour_table();
    EXPECT_EQ(object_model.colour_count, 2);
    EXPECT_EQ(object_model.colour_table[0].a, 1);
    EXPECT_EQ(object_model.colour_table[0].r, 0);
    EXPECT_EQ(object_model.colour_table[1].g, 1);
}

TEST_F(ObjectModel, ColoursDifferingInOneComponentGetEntriesOfTheirOwn)
{
    // These are the floats right next to 0 and 1. Any tolerance in the comparison would merge them
    // with black or white and answer 0 or 1 where 2, 3 and 4 are expected.
    const float just_above_zero = std::nextafter(0.0f, 1.0f);
    const float just_below_one = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(find_or_add_colour(0, 0, 0, just_below_one), 2);
    EXPECT_EQ(find_or_add_colour(just_above_zero, 0, 0, 1), 3);
    EXPECT_EQ(find_or_add_colour(1, 1, just_below_one, 1), 4);
    // Asked a second time, the colour is found at its entry, so the count ends at 2 + 3 = 5.
    EXPECT_EQ(find_or_add_colour(0, 0, 0, just_below_one), 2);
    EXPECT_EQ(object_model.colour_count, 5);
    EXPECT_EQ(object_model.colour_table[3].r, just_above_zero);
}

TEST_F(ObjectModel, FullPaletteAnswersMinusOneButStillFindsItsColours)
{
    // The two start colours and these 48 fill the 50 places, the last of them, i = 47, at entry
    // 49.
    for (int i = 0; i < 48; ++i) EXPECT_EQ(find_or_add_colour(i / 100.0f, 0.5f, 0, 1), i + 2);
    EXPECT_EQ(object_model.colour_count, MAX_COLOURS);

    EXPECT_EQ(find_or_add_colour(0.9f, 0.9f, 0.9f, 1), -1);
    EXPECT_EQ(object_model.colour_count, MAX_COLOURS);
    // The table has to be searched before its fullness is looked at, or known colours would be
    // refused too. 0.47f is the same float as 47 / 100.0f, so the exact comparison finds it.
    EXPECT_EQ(find_or_add_colour(0.47f, 0.5f, 0, 1), 49);
    EXPECT_EQ(find_or_add_colour(1, 1, 1, 1), 1);
}

// ---------------------------------------------------------------------------------------
// Textures

class TextureTable : public FreshModel {
protected:
    ScratchDir dir;

    // Answers the full path of the copy, which is also the name under which the texture table
    // knows the image.
    std::string copy_fixture(const std::string& fixture_name, const std::string& as) const
    {
        return dir.write(as, read_bytes(fixture(fixture_name)));
    }
};

TEST_F(TextureTable, LoadsAnImageWithWhatTheReaderReported)
{
    const std::string name = copy_fixture("red_256.rgb", "red.rgb");
    EXPECT_EQ(find_or_add_texture(name), 0);
    ASSERT_EQ(object_model.texture_count, 1);
    const TextureEntry& entry = object_model.texture_table[0];
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.width, 256);
    EXPECT_EQ(entry.height, 256);
    // The three components are those of the file. The stored pixels have four bytes each, with 255
    // filled in as alpha, so `components` does not tell the layout of the buffer.
    EXPECT_EQ(entry.components, 3);
    ASSERT_NE(entry.pixels, nullptr);
    // The last pixel is looked at because a buffer filled just in part would still be right at its
    // start.
    const unsigned char* last = entry.pixels.get() + TEXTURE_BYTES - 4;
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}),
              (std::vector<int>{255, 0, 0, 255}));
}

TEST_F(TextureTable, SmallImageIsStoredAsAFullTexture)
{
    const std::string name = copy_fixture("blue_2x2.rgb", "blue.rgb");
    ASSERT_EQ(find_or_add_texture(name), 0);
    const TextureEntry& entry = object_model.texture_table[0];
    // Width and height keep the size of the image in the file, not that of the stored buffer, so
    // they cannot be used to work out how many bytes `pixels` holds.
    EXPECT_EQ(entry.width, 2);
    EXPECT_EQ(entry.height, 2);
    ASSERT_NE(entry.pixels, nullptr);
    // Every drawing hands the buffer to GL as 256 x 256: all of it must be the image.
    for (const std::size_t offset : {std::size_t{0}, TEXTURE_BYTES / 2, TEXTURE_BYTES - 4}) {
        const unsigned char* px = entry.pixels.get() + offset;
        EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}),
                  (std::vector<int>{0, 0, 255, 255}))
            << "at byte " << offset;
    }
}

TEST_F(TextureTable, KnownNameIsNotReadAgainButAnotherSpellingIs)
{
    const std::string name = copy_fixture("blue_2x2.rgb", "tex/blue.rgb");
    ASSERT_EQ(find_or_add_texture(name), 0);
    const std::string other_spelling = dir.file("tex/../tex/blue.rgb");

    // With the file gone, an answer of 0 can come from the table alone; another read would fail
    // and give -1.
    std::filesystem::remove(name);
    EXPECT_EQ(find_or_add_texture(name), 0);
    EXPECT_EQ(object_model.texture_count, 1);

    // The file is put back because the other spelling is a new name and has to be read. Names are
    // compared as text, so one file reached by two paths takes two entries.
    copy_fixture("blue_2x2.rgb", "tex/blue.rgb");
    EXPECT_EQ(find_or_add_texture(other_spelling), 1);
    EXPECT_EQ(object_model.texture_table[1].name, other_spelling);
    EXPECT_EQ(object_model.texture_count, 2);
}

TEST_F(TextureTable, UnreadableImageLeavesNoEntry)
{
    // A file that opens but holds no image must fail like a missing one, so that no half-filled
    // entry counts as a texture.
    const std::string not_an_image = dir.write("text.rgb", "POLY:\n");
    for (const std::string& name : {dir.file("missing.rgb"), not_an_image, std::string()}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(find_or_add_texture(name), -1) << name;
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(object_model.texture_count, 0);
    // The good image gets entry 0, so the failed attempts before it have used up no place in the
    // table.
    EXPECT_EQ(find_or_add_texture(copy_fixture("blue_2x2.rgb", "ok.rgb")), 0);
}

TEST_F(TextureTable, OverlongNameIsRefusedWithoutOpeningIt)
{
    // A name the 52-byte field cannot hold, naming a readable image.
    std::string name = dir.path() + "/";
    // The length asked for is TEXTURE_NAME_MAX + 1, less the folder's part and the four characters
    // of ".rgb", so the whole name is one character too long. The folder's path must leave room
    // for this, as the subtraction is unsigned.
    name += std::string(TEXTURE_NAME_MAX + 1 - name.size() - 4, 'n') + ".rgb";
    ASSERT_EQ(name.size(), TEXTURE_NAME_MAX + 1);
    // The image exists under the long name, so the -1 below is due to the length and not to a
    // missing file.
    copy_fixture("blue_2x2.rgb", std::filesystem::path(name).filename().string());

    testing::internal::CaptureStderr();
    EXPECT_EQ(find_or_add_texture(name), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(name), std::string::npos);
    EXPECT_EQ(object_model.texture_count, 0);

    // Position size - 5 is the last 'n' before ".rgb", so the extension stays whole and the name
    // has exactly TEXTURE_NAME_MAX characters. It names another file now, which is why the image
    // is copied once more.
    name.erase(name.size() - 5, 1);  // one shorter fits
    copy_fixture("blue_2x2.rgb", std::filesystem::path(name).filename().string());
    EXPECT_EQ(find_or_add_texture(name), 0);
}

TEST_F(TextureTable, FullTableAnswersMinusOneButStillFindsItsTextures)
{
    const std::string image = read_bytes(fixture("blue_2x2.rgb"));
    // One file more than the table can hold, so that t50.rgb is readable and its refusal below can
    // come from the full table alone.
    for (int i = 0; i <= MAX_TEXTURES; ++i) dir.write("t" + std::to_string(i) + ".rgb", image);
    for (int i = 0; i < MAX_TEXTURES; ++i)
        ASSERT_EQ(find_or_add_texture(dir.file("t" + std::to_string(i) + ".rgb")), i);

    EXPECT_EQ(find_or_add_texture(dir.file("t50.rgb")), -1);
    EXPECT_EQ(object_model.texture_count, MAX_TEXTURES);
    // The most recent entry is still found by name, so a full table turns away new names without
    // hiding those it holds.
    EXPECT_EQ(find_or_add_texture(dir.file("t49.rgb")), 49);
}

}  // namespace
