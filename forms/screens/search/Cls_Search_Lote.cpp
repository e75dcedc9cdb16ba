#include "forms/screens/search/Cls_Search_Lote.h"

#include "forms/screens/search/frmSearch_Lote.h"
#include "platform/vb/strings.h"

bool Cls_Search_Lote::ShowSearch(const std::string& sProd_Pkey, bool bHerdar_Lote_Filho,
                                 const std::string& sAlmx_Pkey) {
  frmSearch_Lote dialog;
  dialog.Almx_Pkey = sAlmx_Pkey;
  dialog.Herdar_Lote_Filho = bHerdar_Lote_Filho;
  dialog.SetProd_Pkey(sProd_Pkey);
  dialog.ShowModal();
  const bool chosen = dialog.Sucess;
  if (chosen) {
    lote_numero_ = vb::Trim(dialog.Lote_Numero);
    lote_comprimento_ = dialog.Lote_Comprimento;
    lote_largura_ = dialog.Lote_Largura;
  } else {
    lote_numero_.clear();
  }
  if (dialog.loaded()) dialog.Unload();
  return chosen;
}
