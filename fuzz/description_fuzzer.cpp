// Descriptions as `seq build` reads them, on any text: the TOML parser behind its nesting
// check, the readers of every key and the pass built from what they accept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "rds/description_file.h"
#include "rds/group.h"
#include "rds/group_decoder.h"
#include "rds/sequence_description.h"
#include "seq/seq_messages.h"

namespace {

// The longest message: a key and four quoted values, each cut after 120 bytes, and the text
// around them.
constexpr std::size_t kMaxMessage = 2000;

void CheckPass(const rds::SequenceDescription& d) {
  const std::vector<rds::Group> pass = rds::BuildPass(d);
  FUZZ_CHECK(!pass.empty());
  for (const rds::Group& group : pass) {
    const rds::ReceivedGroup received = rds::UnpackGroup(rds::PackGroup(group).data());
    FUZZ_CHECK(received.Ok());
    FUZZ_CHECK(received.group == group);
    FUZZ_CHECK(rds::DecodeGroup(received).pi == d.pi);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rds::DescriptionResult result = rds::ParseDescription(text, "d.toml");
  if (result.description) {
    FUZZ_CHECK(result.error.kind == rds::DescriptionError::Kind::kNone);
    CheckPass(*result.description);
    return 0;
  }
  FUZZ_CHECK(result.error.kind != rds::DescriptionError::Kind::kNone);
  for (const cli::Language language : {cli::Language::kEnglish, cli::Language::kGerman}) {
    const std::string message = cli::DescriptionErrorText(result.error, "d.toml", language);
    FUZZ_CHECK(message.rfind("d.toml", 0) == 0);
    FUZZ_CHECK(message.size() <= kMaxMessage);
    FUZZ_CHECK(Printable(message));
  }
  return 0;
}
