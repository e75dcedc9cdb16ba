-- The cash desk: the cashiers (an employee who may open a cash shift, with his alias, maximum
-- discount, enabled flag and opening counter), the cash shifts of the workstations (open while
-- the end time is empty) and the summary of a shift's movements per payment type.
ALTER TABLE cashier
  ADD COLUMN IF NOT EXISTS cash_alia citext,
  ADD COLUMN IF NOT EXISTS cash_stat smallint NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS cash_max__disc_rate numeric(9, 2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cash_oper_code citext,
  ADD COLUMN IF NOT EXISTS cash_regi_date timestamp;

ALTER TABLE Cash_Desk
  ADD COLUMN IF NOT EXISTS cade_cash_fkey citext,
  ADD COLUMN IF NOT EXISTS cade_oper_code citext,
  ADD COLUMN IF NOT EXISTS cade_star_time timestamp,
  ADD COLUMN IF NOT EXISTS cade_init_chan numeric(19, 4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cade_amou numeric(19, 4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cade_bacc_fkey citext,
  ADD COLUMN IF NOT EXISTS cade_fechamento_cash_fkey citext;
CREATE INDEX IF NOT EXISTS cash_desk_open_shift ON Cash_Desk (cade_comp_name)
  WHERE cade_end__time IS NULL;

CREATE TABLE IF NOT EXISTS Cashdesk_Resume (
  csdrs_cade_fkey citext NOT NULL,
  csdrs_data timestamp,
  csdrs_site citext,
  csdrs_suprimento boolean NOT NULL DEFAULT false,
  csdrs_sangria boolean NOT NULL DEFAULT false,
  csdrs_acpa_fkey citext,
  csdrs_crca_fkey citext,
  csdrs_valor numeric(19, 4)
);
CREATE INDEX IF NOT EXISTS cashdesk_resume_shift ON Cashdesk_Resume (csdrs_cade_fkey);
