-- The quality reports console lists reports by their date.
CREATE INDEX IF NOT EXISTS rqd_regi_date ON RQD (rrqd_regi_date);
