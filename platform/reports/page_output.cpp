#include "platform/reports/page_output.h"

namespace reports {

namespace {

std::shared_ptr<PageOutput>& registered() {
  static std::shared_ptr<PageOutput> output;
  return output;
}

}  // namespace

PageOutput* page_output() { return registered().get(); }

void register_page_output(std::shared_ptr<PageOutput> output) { registered() = std::move(output); }

}  // namespace reports
