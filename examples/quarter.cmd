cover.txt
NEWPAGE
report.txt
