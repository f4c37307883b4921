#pragma once
// Copies parts from one package into another together with everything they
// reach through their relationships, under names that do not collide with
// the destination's own, and with their content types.
#include <map>
#include <string>
#include <string_view>

#include "platform/word/package/package.h"

namespace word::server {

class PartCopier {
 public:
  PartCopier(const package::Package& source, package::Package& destination)
      : source_(source), destination_(destination) {}

  // Returns the destination's name for the part; a part is copied once however often it is asked for.
  std::string Copy(const std::string& source_part);
  // Gives `destination_part` the relationships of `source_part`, copying the parts they reach.
  void CopyRelationships(const std::string& source_part, const std::string& destination_part);

 private:
  std::string FreeName(const std::string& wanted) const;

  const package::Package& source_;
  package::Package& destination_;
  std::map<std::string, std::string> copied_;
};

// The Target that names `target_part` from `source_part`'s folder ("media/image1.png", "../x.xml").
std::string RelativeTarget(std::string_view source_part, std::string_view target_part);

}  // namespace word::server
