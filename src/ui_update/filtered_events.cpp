/*
 * Serves a filtered list of events as positions into shared prepared data, so sorting it again
 * copies positions and not events. An instance keeps its rows for life: sorted hands out a new one
 * over the same events.
 */
#include "ui_update/filtered_events.h"

#include <charconv>
#include <string>
#include <utility>

namespace quorv {

FilteredEvents::FilteredEvents(db::SharedEvents events, std::shared_ptr<const PreparedEvents> prepared,
                               std::vector<std::uint32_t> passing, EventRowTexts texts, std::uint32_t date_format)
    : events_(std::move(events)),
      prepared_(std::move(prepared)),
      passing_(std::move(passing)),
      texts_(std::move(texts)),
      date_format_(date_format) {}

int FilteredEvents::position_of_record(const UiEventRow& wanted) const {
    std::int64_t id = 0;
    const char* end = wanted.id.data() + wanted.id.size();
    // The whole text must be a number: "12x" stops before the end and gives -1.
    if (auto [at, error] = std::from_chars(wanted.id.data(), end, id); error != std::errc() || at != end) return -1;
    // The id is also turned back into text, so "007" parses as 7 but matches no record.
    for (std::size_t i = 0; i < passing_.size(); ++i)
        if (event_at(i).id == id && std::to_string(id) == wanted.id) return static_cast<int>(i);
    return -1;
}

bool FilteredEvents::same_rows_as(const RowSource<UiEventRow>& other_source) const {
    const auto* other = dynamic_cast<const FilteredEvents*>(&other_source);
    if (!other || other->size() != size() || other->texts_ != texts_ || other->date_format_ != date_format_ ||
        other->prepared_->name_order() != prepared_->name_order())
        return false;
    // Over the same prepared events, positions alone decide; otherwise one position may mean
    // different events, so the events themselves are compared.
    if (other->prepared_ == prepared_) return other->passing_ == passing_;
    for (std::size_t i = 0; i < size(); ++i)
        if (!(other->event_at(i) == event_at(i))) return false;
    return true;
}

std::shared_ptr<const FilteredEvents> FilteredEvents::sorted(ColumnSort sort) const {
    RowOrder order;
    order.add(sort);
    // Starting from the present order keeps the earlier sorts alive among ties.
    std::vector<std::uint32_t> positions = passing_;
    prepared_->sort(positions, order, texts_);
    return std::make_shared<const FilteredEvents>(events_, prepared_, std::move(positions), texts_, date_format_);
}

}  // namespace quorv
