// The document's contact text from the contacts the user ticks in the contact register, in the
// layout the setting "SELLER_SEL_CONTATO_FORMATO" chooses (0 names, 1 names and e-mails, 2 and
// 3 one contact per block of lines, 4 the block reversed).
#include <string>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace {

// Turns the contacts returned by the picker service into one text and puts it in the contact
// field. The click passes the picker the customer, if one is found, then reads the layout setting
// and lets a pure formatting function build the text. Separators are added per contact without
// regard to position, and the surplus one is trimmed at the end.
constexpr const char* kCrLf = "\r\n";

std::string contact_text(const std::vector<ChosenContact>& contacts, int layout) {
  std::string out;
  const auto line = [&](const std::string& v) {
    if (!v.empty()) out += kCrLf + v;
  };
  const auto place = [&](const ChosenContact& c) {
    // Without a city the state is left out too.
    if (!c.city.empty()) out += kCrLf + c.city + "/" + c.state;
  };
  for (const ChosenContact& c : contacts) {
    switch (layout) {
      case 0:
        out += c.name + "; ";
        break;
      case 1:
        out += c.name + (c.email.empty() ? "" : " (" + c.email + ")") + "; ";
        break;
      case 2:
      case 3:
        out += kCrLf + c.name;
        line(c.phone);
        line(c.email);
        if (layout == 3) place(c);
        break;
      case 4:
        place(c);
        line(c.phone);
        line(c.email);
        out += kCrLf + c.name;
        break;
      // An unlisted layout yields an empty text, so the click leaves the field unchanged.
      default:
        break;
    }
  }
  // "Ana; Bia; " ends as "Ana; Bia"; block layouts lose their leading line break instead.
  if (out.size() >= 2 && out.compare(out.size() - 2, 2, "; ") == 0) out.erase(out.size() - 2);
  if (out.rfind(kCrLf, 0) == 0) out.erase(0, 2);
  return out;
}

}  // namespace

void frmPedVenda::cmdAdd_Contact_Click() {
  const auto& picker = order_entry_services().contact_picker;
  if (!picker) {
    vb::MsgBox("O cadastro de contatos não está disponível.", vb::vbOKOnly | vb::vbExclamation,
               kTitle);
    return;
  }
  const bool has_customer = !perCustomer.Description().empty();
  const std::vector<ChosenContact> chosen =
      picker(has_customer ? customer_key() : std::string(),
             has_customer && Marn_Generic::GetSetting("VIVI_CONTACT_NO_REFRESH") != "1");
  // Val reads an empty setting as 0, which is the layout of names.
  const int layout =
      static_cast<int>(vb::Val(Marn_Generic::GetSetting("SELLER_SEL_CONTATO_FORMATO")));
  const std::string text = contact_text(chosen, layout);
  // Choosing nobody keeps the text already there; otherwise the new text replaces it.
  if (!text.empty()) txtContatos.SetText(text);
}

}  // namespace sales
