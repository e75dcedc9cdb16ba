-- Fabric shipped to customers that has not all come back: the work table rebuilt before the
-- pending-returns report reads it. One content for the whole database; a rebuild replaces it
-- whole under a table lock, so two workstations printing at once never mix their rows.
CREATE TABLE IF NOT EXISTS Report_Tecidos_Pendente (
  rptc_pkey citext PRIMARY KEY,
  rptc_site citext,
  rptc_fiot_pkey citext,
  rptc_fiot_fiou_fkey citext,
  rptc_fiot_qty numeric(19,4),
  rptc_qtde_pendente numeric(19,4),
  rptc_kard_almx citext
);

-- The cash and term sales of the invoicing reports: each workstation's rows (comp_name) are
-- replaced by its own rebuild. The templates and the selection read these column names.
CREATE TABLE IF NOT EXISTS Rel_Vendas_Vista_Prazo (
  rvvp_pkey citext PRIMARY KEY,
  fiou_pkey citext,
  fiou_moty_fkey citext,
  fiou_date timestamp,
  fiou_valu numeric(19,4),
  Tipo_Mov citext,
  Tipo citext,
  fiou_seri citext,
  fiou_cust_fkey citext,
  fiou_clas_fkey citext,
  fiou_sell_fkey citext,
  comp_name citext,
  fiou_tran_valu numeric(19,4),
  fiou_disc_valu numeric(19,4)
);
CREATE INDEX IF NOT EXISTS rel_vendas_vista_prazo_workstation
  ON Rel_Vendas_Vista_Prazo (comp_name);

-- The customers who bought in one period and not in another, per session.
CREATE TABLE IF NOT EXISTS Report_Cliente_Sem_Compra (
  rpcsc_sessa_id bigint NOT NULL,
  rpcsc_cust_fkey citext NOT NULL,
  rpcsc_vendido_periodo numeric(19,4),
  rpcsc_ultima_venda_valor numeric(19,4),
  rpcsc_ultima_venda_data timestamp,
  PRIMARY KEY (rpcsc_sessa_id, rpcsc_cust_fkey)
);

-- A seller's closing for a period: the header with the company's and the seller's figures,
-- one detail row per customer of the seller. Each workstation keeps its own last closing
-- (rptf_comp_name) and its print selects its header, so two closings never mix.
CREATE TABLE IF NOT EXISTS Report_Fechamento (
  rptf_pkey citext PRIMARY KEY,
  rptf_sell_fkey citext,
  rptf_faturamento_total numeric(19,4),
  rptf_devolucoes numeric(19,4),
  rptf_faturamento_vendedor numeric(19,4),
  rptf_devolucoes_vendedor numeric(19,4),
  rptf_visitas_periodo numeric(19,4),
  rptf_visitas_total numeric(19,4),
  rptf_custo_visitas numeric(19,4),
  rptf_eventos_total numeric(19,4),
  rptf_comp_name citext
);
CREATE INDEX IF NOT EXISTS report_fechamento_workstation ON Report_Fechamento (rptf_comp_name);
CREATE TABLE IF NOT EXISTS Report_Fechamento_Detail (
  rtfi_pkey citext PRIMARY KEY,
  rtfi_rptf_fkey citext NOT NULL REFERENCES Report_Fechamento (rptf_pkey) ON DELETE CASCADE,
  rtfi_cust_fkey citext,
  rtfi_faturamento numeric(19,4),
  rtfi_devolucoes numeric(19,4),
  rtfi_valor_pis numeric(19,4),
  rtfi_valor_cofins numeric(19,4),
  rtfi_valor_icms numeric(19,4),
  rtfi_valor_ipi numeric(19,4),
  rtfi_ultima_visita timestamp,
  rtfi_last_sein_fkey citext,
  rtfi_valor_eventos numeric(19,4),
  rtfi_faturamento_12_meses numeric(19,4),
  rtfi_devolucao_12_meses numeric(19,4)
);
CREATE INDEX IF NOT EXISTS report_fechamento_detail_header
  ON Report_Fechamento_Detail (rtfi_rptf_fkey);

-- The unit cost of the product's last purchase entry at the sale's date, filled on demand by
-- the margin reports; 0 until then.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_custo_ultima_entrada numeric(19,4) DEFAULT 0;

-- The product analyses read a product's items (top products, products sold, the margins).
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_product
  ON Fiscal_Document_Out_Item (fiot_prod_fkey);
