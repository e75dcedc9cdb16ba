-- Work tables the report selection forms fill just before a report prints. Each run keeps
-- its rows apart from other workstations' runs (a session id or a workstation name), so that
-- two users printing at once never read each other's rows.

-- Order positions: one row per sales order and outgoing invoice linked to it (or one row for
-- an order without invoice), per workstation.
CREATE TABLE IF NOT EXISTS Report_Sell_Order_Position (
  rsop_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rsop_vivi_fkey citext NOT NULL,
  rsop_fiou_fkey citext,
  rsop_fiou_docu_numb citext,
  rsop_fiou_valu numeric(19,4),
  rsop_last_paid_date timestamp,
  rsop_valu_liqu_total numeric(19,4) NOT NULL DEFAULT 0,
  rsop_vivi_regi_date timestamp,
  rsop_vivi_docu_numb citext,
  rsop_cust_fkey citext,
  rsop_vivi_valu numeric(19,4),
  rsop_sell_fkey citext,
  rsop_comp_name citext NOT NULL
);
CREATE INDEX IF NOT EXISTS report_sell_order_position_comp
  ON Report_Sell_Order_Position (rsop_comp_name, rsop_vivi_fkey);

-- The installments of the listed orders, per workstation as their orders are.
ALTER TABLE Report_Sell_Order_Position_Paym ADD COLUMN IF NOT EXISTS rsopp_comp_name citext;
CREATE INDEX IF NOT EXISTS report_sell_order_position_paym_comp
  ON Report_Sell_Order_Position_Paym (rsopp_comp_name);

-- Seller shares of the orders of a period, per session.
CREATE TABLE IF NOT EXISTS Report_Vendas_Proporcional (
  rpvpr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rpvpr_vivi_fkey citext NOT NULL,
  rpvpr_sell_fkey citext,
  rpvpr_participacao_perc numeric(19,4) NOT NULL DEFAULT 0,
  rpvpr_filial citext,
  rpvpr_sessa_id citext NOT NULL
);
CREATE INDEX IF NOT EXISTS report_vendas_proporcional_session
  ON Report_Vendas_Proporcional (rpvpr_sessa_id);

-- Contract prices of products for customers, per session.
CREATE TABLE IF NOT EXISTS Rel_Contract_Price (
  cntr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cntr_prod_fkey citext NOT NULL,
  cntr_cust_fkey citext NOT NULL,
  cntr_pric numeric(19,4),
  cntr_referencia citext NOT NULL DEFAULT '',
  cntr_descricao citext NOT NULL DEFAULT '',
  cntr_sessa_id citext NOT NULL
);
CREATE INDEX IF NOT EXISTS rel_contract_price_session ON Rel_Contract_Price (cntr_sessa_id);

-- The daily stock and production map: one row per active product, per session.
CREATE TABLE IF NOT EXISTS Report_Corvesa_Diario (
  rdia_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rdia_data_inicial timestamp NOT NULL,
  rdia_data_final timestamp NOT NULL,
  rdia_prod_fkey citext NOT NULL,
  rdia_producao_inicial_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_producao_periodo_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_perda_producao_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_saldo_dia_anterior_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_diferenca_producao_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_venda_acumulada_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_venda_periodo_qtde numeric(19,4) NOT NULL DEFAULT 0,
  rdia_sessa_id citext NOT NULL
);
CREATE INDEX IF NOT EXISTS report_corvesa_diario_session ON Report_Corvesa_Diario (rdia_sessa_id);

-- The sales map: one row per sales-order item of the month up to the period's end, with the
-- part sold with and without a fiscal document, per session.
CREATE TABLE IF NOT EXISTS Report_Corvesa_Vendas (
  rvda_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rvda_seli_fkey citext NOT NULL,
  rvda_com_nota numeric(19,4) NOT NULL DEFAULT 0,
  rvda_icms_st numeric(19,4) NOT NULL DEFAULT 0,
  rvda_sem_nota numeric(19,4) NOT NULL DEFAULT 0,
  rvda_frete numeric(19,4) NOT NULL DEFAULT 0,
  rvda_desconto numeric(19,4) NOT NULL DEFAULT 0,
  rvda_sessa_id citext NOT NULL
);
CREATE INDEX IF NOT EXISTS report_corvesa_vendas_session
  ON Report_Corvesa_Vendas (rvda_sessa_id, rvda_seli_fkey);
