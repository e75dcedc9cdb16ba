-- When each renegotiation link was written (the portfolio receipt and the renegotiation).
ALTER TABLE Account_ToReceive_Renegotiation
  ADD COLUMN IF NOT EXISTS rere_regi_date timestamp;
ALTER TABLE Account_ToPay_Renegotiation
  ADD COLUMN IF NOT EXISTS repa_regi_date timestamp;
