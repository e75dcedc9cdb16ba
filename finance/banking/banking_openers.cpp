#include "finance/banking/banking_openers.h"

#include "finance/banking/frmBank_Services.h"
#include "finance/banking/frm_BankServices_ReceiveFile.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"

namespace finance::banking {

void open_return_file(bool sispag) {
  Forms().unload<frm_BankServices_ReceiveFile>();
  frm_BankServices_ReceiveFile& f = Forms().get<frm_BankServices_ReceiveFile>();
  f.SISPAG(sispag);
  f.ShowModal();
  Forms().unload<frm_BankServices_ReceiveFile>();
}

void open_cnab_parameters() {
  Forms().unload<frmBank_Services>();
  Forms().get<frmBank_Services>().ShowModal();
  Forms().unload<frmBank_Services>();
}

}  // namespace finance::banking
