// Median cut and k-means over a model's colours, to fit a palette of fixed size.
#include "common/colour_reduce.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>

namespace {

using Point = std::array<double, 4>;

struct Item {
    Point at{};
    double weight = 1;
};

// Weighted sums of a group, from which its mean and its squared error follow.
struct Sums {
    double weight = 0;
    Point sum{};
    double squares = 0;

    void add(const Item& item)
    {
        weight += item.weight;
        for (std::size_t k = 0; k < 4; ++k) {
            sum[k] += item.weight * item.at[k];
            squares += item.weight * item.at[k] * item.at[k];
        }
    }
    double error() const
    {
        if (weight <= 0) return 0;
        double centred = squares;
        for (double s : sum) centred -= s * s / weight;
        return std::max(centred, 0.0);
    }
    // The mean, as the float colour it will be written as, so that distances measured to it are
    // distances to the colour the caller gets.
    Point mean() const
    {
        Point m{};
        for (std::size_t k = 0; k < 4; ++k) m[k] = static_cast<float>(sum[k] / weight);
        return m;
    }
};

double distance(const Point& a, const Point& b)
{
    double d = 0;
    for (std::size_t k = 0; k < 4; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
    return d;
}

Sums sums_of(const std::vector<Item>& items, const std::vector<int>& members)
{
    Sums s;
    for (int i : members) s.add(items[i]);
    return s;
}

// Splits the box of the largest error, on its axis of widest weighted spread, at the cut that
// leaves the least error on both sides. False when no box holds two colours.
bool split_worst_box(const std::vector<Item>& items, std::vector<std::vector<int>>& boxes)
{
    std::size_t worst = boxes.size();
    double worst_error = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const double e = sums_of(items, boxes[b]).error();
        if (boxes[b].size() > 1 && e > worst_error) {
            worst = b;
            worst_error = e;
        }
    }
    if (worst == boxes.size()) return false;

    std::vector<int>& box = boxes[worst];
    const Sums all = sums_of(items, box);
    const Point mean = all.mean();
    std::size_t axis = 0;
    double widest = -1;
    for (std::size_t k = 0; k < 4; ++k) {
        double spread = 0;
        for (int i : box)
            spread += items[i].weight * (items[i].at[k] - mean[k]) * (items[i].at[k] - mean[k]);
        if (spread > widest) {
            widest = spread;
            axis = k;
        }
    }
    std::stable_sort(box.begin(), box.end(),
                     [&](int a, int b) { return items[a].at[axis] < items[b].at[axis]; });

    std::size_t best_cut = 1;
    double best_error = std::numeric_limits<double>::infinity();
    Sums left;
    for (std::size_t cut = 1; cut < box.size(); ++cut) {
        left.add(items[box[cut - 1]]);
        Sums right;
        right.weight = all.weight - left.weight;
        for (std::size_t k = 0; k < 4; ++k) right.sum[k] = all.sum[k] - left.sum[k];
        right.squares = all.squares - left.squares;
        const double e = left.error() + right.error();
        if (e < best_error) {
            best_error = e;
            best_cut = cut;
        }
    }
    std::vector<int> upper(box.begin() + static_cast<std::ptrdiff_t>(best_cut), box.end());
    box.resize(best_cut);
    // Members stay in input order inside a box, so later ties are broken the same way each run.
    std::sort(box.begin(), box.end());
    std::sort(upper.begin(), upper.end());
    boxes.push_back(std::move(upper));
    return true;
}

int nearest(const std::vector<Point>& centres, const Point& at)
{
    int best = 0;
    double best_distance = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < centres.size(); ++c) {
        const double d = distance(centres[c], at);
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<int>(c);
        }
    }
    return best;
}

}  // namespace

ColourReduction reduce_colours(const std::vector<WeightedColour>& input, int max_colours)
{
    const std::size_t limit = static_cast<std::size_t>(std::max(max_colours, 1));

    // Distinct colours in order of first appearance, with their summed weights.
    std::vector<Rgba> distinct;
    std::vector<Item> items;
    std::vector<int> item_of(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const Rgba& c = input[i].colour;
        const auto found = std::find(distinct.begin(), distinct.end(), c);
        const double weight = std::max(input[i].uses, 1);
        if (found != distinct.end()) {
            const auto index = found - distinct.begin();
            item_of[i] = static_cast<int>(index);
            items[static_cast<std::size_t>(index)].weight += weight;
            continue;
        }
        item_of[i] = static_cast<int>(distinct.size());
        distinct.push_back(c);
        items.push_back({{c[0], c[1], c[2], c[3]}, weight});
    }

    ColourReduction result;
    if (distinct.size() <= limit) {
        result.colours = distinct;
        result.mapping = item_of;
        return result;
    }

    std::vector<std::vector<int>> boxes(1);
    boxes[0].resize(items.size());
    std::iota(boxes[0].begin(), boxes[0].end(), 0);
    while (boxes.size() < limit && split_worst_box(items, boxes)) {}

    std::vector<Point> centres;
    for (const std::vector<int>& box : boxes) centres.push_back(sums_of(items, box).mean());

    // Lloyd's refinement: each step lowers the total error, so it ends; the cap only bounds it.
    auto assign = [&] {
        std::vector<int> to(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) to[i] = nearest(centres, items[i].at);
        return to;
    };
    std::vector<int> group;
    for (int step = 0; step < 200; ++step) {
        std::vector<int> next = assign();
        if (next == group) break;
        group = std::move(next);
        std::vector<Sums> sums(centres.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            sums[static_cast<std::size_t>(group[i])].add(items[i]);
        std::vector<Point> kept;
        for (const Sums& s : sums)
            if (s.weight > 0) kept.push_back(s.mean());
        centres = std::move(kept);
    }
    group = assign();

    // Reduced colours in the order of the first colour each stands for.
    std::vector<int> order_of(centres.size(), -1);
    std::vector<int> item_group(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto g = static_cast<std::size_t>(group[i]);
        if (order_of[g] < 0) {
            order_of[g] = static_cast<int>(result.colours.size());
            const Point& c = centres[g];
            result.colours.push_back({static_cast<float>(c[0]), static_cast<float>(c[1]),
                                      static_cast<float>(c[2]), static_cast<float>(c[3])});
        }
        item_group[i] = order_of[g];
    }
    result.mapping.resize(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        result.mapping[i] = item_group[static_cast<std::size_t>(item_of[i])];
    return result;
}

namespace {

// The distinct colours of `polygons` with their use counts, and each polygon's entry among them.
std::vector<WeightedColour> count_colours(const std::vector<ObjectPolygon>& polygons,
                                          std::vector<std::size_t>& entry_of)
{
    std::vector<WeightedColour> counted;
    entry_of.clear();
    for (const ObjectPolygon& p : polygons) {
        const auto found =
            std::find_if(counted.begin(), counted.end(),
                         [&](const WeightedColour& w) { return w.colour == p.colour; });
        entry_of.push_back(static_cast<std::size_t>(found - counted.begin()));
        if (found != counted.end()) ++found->uses;
        else counted.push_back({p.colour, 1});
    }
    return counted;
}

}  // namespace

std::vector<WeightedColour> count_polygon_colours(const std::vector<ObjectPolygon>& polygons)
{
    std::vector<std::size_t> entry_of;
    return count_colours(polygons, entry_of);
}

int reduce_polygon_colours(std::vector<ObjectPolygon>& polygons, int max_colours)
{
    std::vector<std::size_t> entry_of;
    const std::vector<WeightedColour> counted = count_colours(polygons, entry_of);
    const ColourReduction reduced = reduce_colours(counted, max_colours);
    int changed = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const auto entry = static_cast<std::size_t>(reduced.mapping[entry_of[i]]);
        const Rgba& to = reduced.colours[entry];
        // Compared component by component, as the editor's palette compares.
        if (!(to == polygons[i].colour)) {
            polygons[i].colour = to;
            ++changed;
        }
    }
    return changed;
}
