#pragma once
// Sub-commands of mctool. Each returns the process exit code and prints a one-line reason on failure.

int RunGameText(int argc, char** argv);  // mctool gametext IN.xlsx OUT.txt
int RunTables(int argc, char** argv);    // mctool tables IN.xlsx OUT.save
int RunDump(int argc, char** argv);      // mctool dump FILE
int RunPack(int argc, char** argv);      // mctool pack IN.json OUT
int RunLevels(int argc, char** argv);    // mctool levels IN.xlsx OUTDIR
int RunBalance(int argc, char** argv);   // mctool balance RESULTS_DIR [options]
