-- The Quenda installation's work tables: the service-assistance flags of the orders available
-- for delivery, and the profitability of the sales order items, one row per item and seller.
ALTER TABLE Report_Quenda_Disp_Entrega
  ADD COLUMN IF NOT EXISTS rard_servico_disp_envio_forn smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rard_servico_saiu_forn smallint NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS Report_Quenda_Rentabilidade (
  rpar_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rpar_site citext,
  rpar_vivi_fkey citext NOT NULL,
  rpar_seli_fkey citext NOT NULL,
  rpar_buoi_fkey citext,
  rpar_buyo_fkey citext,
  rpar_prod_fkey citext,
  rpar_prazo_medio_venda integer NOT NULL DEFAULT 0,
  rpar_prazo_medio_compras integer NOT NULL DEFAULT 0,
  rpar_unitario_compra numeric(19,4) NOT NULL DEFAULT 0,
  rpar_idade integer NOT NULL DEFAULT 0,
  rpar_participante_dist_fkey citext,
  rpar_participante_perc numeric(19,2) NOT NULL DEFAULT 0,
  rpar_venda_total_vp double precision NOT NULL DEFAULT 0,
  rpar_compra_total_vp double precision NOT NULL DEFAULT 0,
  rpar_valor_rt_rateado double precision NOT NULL DEFAULT 0,
  rpar_sell_fkey citext,
  rpar_participacao_vendedor numeric(19,4) NOT NULL DEFAULT 100
);
CREATE INDEX IF NOT EXISTS report_quenda_rentabilidade_item
  ON Report_Quenda_Rentabilidade (rpar_seli_fkey);
CREATE INDEX IF NOT EXISTS report_quenda_rentabilidade_order
  ON Report_Quenda_Rentabilidade (rpar_vivi_fkey);
