// Cls_Ordem_Servico: the service order (tables OS and OS_Itens) as the document form, the
// console, the sales order and the stock engine use it: the header's own save, the order's
// number under every installation's rule, deletion with everything that hangs on the order,
// the stock reservations of its items, the link to the sales order that bills it and the items
// generated from the separation of withdrawn extinguishers and cylinders.
//
// Every operation runs on the session's connection. Saving a new order, deleting one, the
// reservations, the sales-order link and each separation run are one transaction each (nested
// in the caller's when one is open): a failure leaves nothing of the call behind.
#pragma once

#include <string>
#include <vector>

namespace services {

class Cls_Ordem_Servico {
 public:
  // The header's values for the next Salvarrrr; setting one only stores it.
  void Oser_abertura(const std::string& v) { h_.abertura = v; }
  void Oser_Assunto(const std::string& v) { h_.assunto = v; }
  void Oser_Atend_Adrr(const std::string& v) { h_.atend_adrr = v; }
  void Oser_Atend_City(const std::string& v) { h_.atend_city = v; }
  void Oser_Atend_Comp(const std::string& v) { h_.atend_comp = v; }
  void Oser_Atend_Contato(const std::string& v) { h_.atend_contato = v; }
  void Oser_Atend_Coun(const std::string& v) { h_.atend_coun = v; }
  void Oser_Atend_Neib(const std::string& v) { h_.atend_neib = v; }
  void Oser_Atend_Numb(const std::string& v) { h_.atend_numb = v; }
  void Oser_Atend_Stat(const std::string& v) { h_.atend_stat = v; }
  void Oser_Atend_Zip(const std::string& v) { h_.atend_zip = v; }
  // Kept only: the save always records the signed-in user.
  void Oser_Cuse_Fkey(const std::string& v) { h_.cuse_fkey = v; }
  void Oser_Cust_Alia(const std::string& v) { h_.cust_alia = v; }
  void Oser_Cust_Desc(const std::string& v) { h_.cust_desc = v; }
  void Oser_Cust_Docu_01(const std::string& v) { h_.cust_docu_01 = v; }
  void Oser_Cust_Fkey(const std::string& v) { h_.cust_fkey = v; }
  void Oser_Desconto(double v) { h_.desconto = v; }
  void Oser_Diag_Sintoma(const std::string& v) { h_.diag_sintoma = v; }
  void Oser_Diag_Solucao(const std::string& v) { h_.diag_solucao = v; }
  void Oser_Email(const std::string& v) { h_.email = v; }
  void Oser_Empl_Fkey(const std::string& v) { h_.empl_fkey = v; }
  void Oser_Encerramento(const std::string& v) { h_.encerramento = v; }
  void Oser_Fat_Desconto_Produto(double v) { h_.fat_desconto_produto = v; }
  void Oser_Fat_Desconto_Servico(double v) { h_.fat_desconto_servico = v; }
  void Oser_Garantia(bool v) { h_.garantia = v; }
  void Oser_Horas_Previstas(double v) { h_.horas_previstas = v; }
  void Oser_Memo(const std::string& v) { h_.memo = v; }
  void Oser_Moty_Fkey(const std::string& v) { h_.moty_fkey = v; }
  void Oser_Osst_Fkey(const std::string& v) { h_.osst_fkey = v; }
  void Oser_Osti_Fkey(const std::string& v) { h_.osti_fkey = v; }
  void Oser_Previsao_Atendimento(const std::string& v) { h_.previsao_atendimento = v; }
  void Oser_Prod_Fkey(const std::string& v) { h_.prod_fkey = v; }
  void Oser_Prod_Lote(const std::string& v) { h_.prod_lote = v; }
  void Oser_Prod_Seri_Numb(const std::string& v) { h_.prod_seri_numb = v; }
  void Oser_Solicitante(const std::string& v) { h_.solicitante = v; }
  void Oser_Tall_Fkey(const std::string& v) { h_.tall_fkey = v; }
  void Oser_Telefone(const std::string& v) { h_.telefone = v; }
  void Oser_Valu(double v) { h_.valu = v; }
  void Oser_Valu_Previsto(double v) { h_.valu_previsto = v; }

  // Saves the header: an empty key inserts a new order of the session's working branch, with a
  // new key and the branch's next number taken under the numbering lock; any other key updates
  // that order (a key of no order changes nothing).
  void Salvarrrr(const std::string& sOser_Pkey);
  // After Salvarrrr: the order's key, and the number of an inserted order.
  const std::string& Oser_Pkey() const { return pkey_; }
  const std::string& Oser_Docu_Numb() const { return docu_numb_; }

  // The number a new order of the branch gets under the installation's rule; "" for an empty
  // branch. The customer key (company code + customer code) counts only in the per-customer
  // installation. Inside a transaction it first takes the numbering lock of the rule, so the
  // number stays the caller's until its insert commits; outside one it is a preview.
  std::string GetDocu_Number(const std::string& sSite, const std::string& sCust_Pkey);

  // Deletes the order with its items, reservations, withdrawn units, appointments, CRM events,
  // photos, extension rows and lot movements, in one transaction. False, with a message and
  // nothing changed, when a later order revises it or when an outgoing document or a title
  // still points at it.
  bool Delete(const std::string& sOser_Pkey);

  // Rebuilds the reservations of the order's items that still leave stock, in the default
  // warehouse of its branch; an order linked to a sales order only has its own zeroed. False
  // when the order has no item to reserve.
  bool Empenhar(const std::string& sOser_Pkey);
  // Zeroes every reservation of the order's items; always true.
  bool Limpar_Empenhos(const std::string& sOser_Pkey);
  // Links the orders to the sales order, moving them to the status of setting
  // "ERP_FL_PV_CLOSE_OS_STAT" (closing them when that status closes orders).
  void Atrelar_Pedido_Venda(const std::vector<std::string>& colOser_Pkey,
                            const std::string& sVivi_Pkey);
  // The keys (trimmed) of the service orders bound to the sales order.
  std::vector<std::string> Ordens_Do_Pedido_Venda(const std::string& sVivi_Pkey);
  // True when the order's latest appointment is a finished conference.
  bool Possui_Apontamento_Conferencia(const std::string& sOser_Pkey);

  // Rebuilds the order's lines generated from the real separation of withdrawn extinguishers.
  void Ajusta_Orcamento_Real(const std::string& sOser_Pkey);
  // The same for withdrawn cylinders, as the planned budget or as the real one.
  void Ajusta_Orcamento_Real_Cilindro(const std::string& sOser_Pkey, bool bPrevisto);

 private:
  struct Header {
    std::string abertura, assunto, atend_adrr, atend_city, atend_comp, atend_contato, atend_coun,
        atend_neib, atend_numb, atend_stat, atend_zip, cuse_fkey, cust_alia, cust_desc,
        cust_docu_01, cust_fkey, diag_sintoma, diag_solucao, email, empl_fkey, encerramento, memo,
        moty_fkey, osst_fkey, osti_fkey, previsao_atendimento, prod_fkey, prod_lote, prod_seri_numb,
        solicitante, tall_fkey, telefone;
    double desconto = 0, fat_desconto_produto = 0, fat_desconto_servico = 0, horas_previstas = 0,
           valu = 0, valu_previsto = 0;
    bool garantia = false;
  };
  std::string save_statement(bool insert, const std::string& site) const;

  Header h_;
  std::string pkey_;
  std::string docu_numb_;
};

}  // namespace services
