-- The contact persons (first created by the registers with the columns the customer and
-- carrier cards use), completed with what the contact form writes.
ALTER TABLE Contact
  ADD COLUMN IF NOT EXISTS cont_dept citext,
  ADD COLUMN IF NOT EXISTS cont_dept_complemento citext,
  ADD COLUMN IF NOT EXISTS cont_posi citext,
  ADD COLUMN IF NOT EXISTS cont_data_nasc timestamp,
  ADD COLUMN IF NOT EXISTS cont_fone_rama citext,
  ADD COLUMN IF NOT EXISTS cont_fax citext,
  ADD COLUMN IF NOT EXISTS cont_fax_rama citext,
  ADD COLUMN IF NOT EXISTS cont_celu citext,
  ADD COLUMN IF NOT EXISTS cont_memo citext,
  ADD COLUMN IF NOT EXISTS cont_msn citext,
  ADD COLUMN IF NOT EXISTS cont_skype citext,
  ADD COLUMN IF NOT EXISTS cont_site citext,
  ADD COLUMN IF NOT EXISTS cont_criacao_sessa_id bigint,
  ADD COLUMN IF NOT EXISTS cont_alteracao_sessa_id bigint,
  ADD COLUMN IF NOT EXISTS cont_expo_date timestamp;
CREATE INDEX IF NOT EXISTS contact_id ON Contact (cont_id);
CREATE INDEX IF NOT EXISTS contact_email ON Contact (cont_emai);
