#pragma once
// RefusedFields: which authored fields were refused as they were read, so that the
// checks that run afterwards do not report on the defaults left in their place.

#include <string_view>
#include <vector>

namespace tarn {

/// The fields of one authored object or record that were refused as it was read: given,
/// but a problem was reported inside (a wrong type, an unknown member, a number out of
/// range, a bad item of its list), or required and left out. Such a field holds a value
/// the author never wrote, so checks that run once the file is read leave it alone. A
/// record gets one filled by declaring a member `RefusedFields refused;`; a data asset's
/// CheckFields is given its own.
class RefusedFields {
 public:
  bool Has(std::string_view field) const {
    for (const std::string_view f : fields_)
      if (f == field) return true;
    return false;
  }
  void Add(std::string_view field) {
    if (!Has(field)) fields_.push_back(field);
  }

 private:
  // The names belong to the record's or kind's description, which lives for the run.
  std::vector<std::string_view> fields_;
};

}  // namespace tarn
