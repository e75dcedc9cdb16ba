#include "platform/reports/page_output.h"

#include <string_view>

#include "platform/vb/application_context.h"

namespace reports {

namespace {

// The page output the program registered, in the application context.
struct RegisteredOutput {
  std::shared_ptr<PageOutput> output;
};

std::shared_ptr<PageOutput>& registered() { return Application().State<RegisteredOutput>().output; }

// Wider than the average letter of a proportional face, so that an estimate never cuts.
double estimated_width(const Font& font, std::string_view text) {
  std::size_t characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return static_cast<double>(characters) * font.size * (font.bold ? 0.68 : 0.62);
}

}  // namespace

PageOutput* page_output() { return registered().get(); }

double PageOutput::text_width(const Font& font, std::string_view text) {
  return estimated_width(font, text);
}

double text_width(const Font& font, std::string_view text) {
  if (PageOutput* output = page_output()) return output->text_width(font, text);
  return estimated_width(font, text);
}

void register_page_output(std::shared_ptr<PageOutput> output) { registered() = std::move(output); }

}  // namespace reports
