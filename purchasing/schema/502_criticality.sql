-- The criticality lines of the pending production and purchase orders against the
-- reservations of their products. Each run writes its lines under its own tag in one
-- transaction and the screen that ran it reads only them, so runs of several users never
-- mix; a run removes its screen's previous lines and lines older than a week.
CREATE TABLE IF NOT EXISTS Report_Criticidade_Reposicao (
  rcrr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rcrr_tag_cliente citext NOT NULL,
  rcrr_regi_date timestamp DEFAULT GETDATE(),
  rcrr_prod_fkey citext,
  rcrr_pror_fkey citext,
  rcrr_buyo_fkey citext,
  rcrr_qtde_critica numeric(28,10) DEFAULT 0,
  rcrr_qtde_total numeric(28,10) DEFAULT 0,
  rcrr_stol_fkey citext,
  rcrr_data_entrega timestamp,
  rcrr_lead_time integer DEFAULT 0,
  rcrr_data_limite timestamp,
  rcrr_deadline integer DEFAULT 0,
  rcrr_buoi_fkey citext,
  rcrr_meu_lead_time integer DEFAULT 0,
  rcrr_data_start timestamp,
  rcrr_bruto_interm_prod_fkey citext,
  rcrr_grupo_produto_ordem integer
);
CREATE INDEX IF NOT EXISTS report_criticidade_reposicao_tag
  ON Report_Criticidade_Reposicao (rcrr_tag_cliente, rcrr_data_limite);

