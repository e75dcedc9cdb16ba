-- The technical reserve work table of the payables report: the payables tied to sales orders by
-- their document numbers and the receivables of the reserve account that follow them, each
-- workstation's rows apart (`rrtqu_comp_name`), rebuilt whole in one transaction.
CREATE TABLE IF NOT EXISTS Report_RT_Quenda (
  rrtqu_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rrtqu_comp_name citext NOT NULL,
  rrtqu_dist_fkey citext,
  rrtqu_topa_fkey citext,
  rrtqu_tore_fkey citext,
  rrtqu_vivi_fkey citext,
  rrtqu_valor numeric(19, 4),
  rrtqu_total_pedido_consolidado numeric(20, 10)
);
CREATE INDEX IF NOT EXISTS report_rt_quenda_workstation ON Report_RT_Quenda (rrtqu_comp_name);

INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('QUENDA_RT_CAFL', 'S', '010010120',
   'CONTA FLUXO DE CAIXA DOS TÍTULOS A RECEBER DA RESERVA TÉCNICA', 'VoqMarn')
ON CONFLICT DO NOTHING;
