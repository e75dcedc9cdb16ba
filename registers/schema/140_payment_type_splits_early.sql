-- The split of a card payment type into card instalments (sequence, share and clearing days),
-- read when a card payment is settled; its register form completes it.
CREATE TABLE IF NOT EXISTS Account_Payment_Type_Detail (
  aptd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  aptd_acpa_fkey citext NOT NULL,
  aptd_sequ integer,
  aptd_perc numeric(9,4),
  aptd_dias_compensacao integer
);
CREATE INDEX IF NOT EXISTS account_payment_type_detail_type
  ON Account_Payment_Type_Detail (aptd_acpa_fkey, aptd_sequ);
