-- The descriptions of the status codes of a table's rows, by the table's column prefix
-- (`stde_tabl`, the `tabi_alia` of voq_tableinfo) and the code. Seeded with the supplier
-- statuses, which the supplier detail view shows beside the code.
CREATE TABLE IF NOT EXISTS VOQ_StatusDescription (
  stde_tabl citext NOT NULL,
  stde_stat citext NOT NULL,
  stde_desc citext,
  PRIMARY KEY (stde_tabl, stde_stat)
);

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Distributor', 'dist', 6, 'Fornecedores', 0)
ON CONFLICT DO NOTHING;

INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES
  ('dist', '2', 'Ativo'),
  ('dist', '10', 'Inativo')
ON CONFLICT DO NOTHING;
