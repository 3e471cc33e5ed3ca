package com.vornelt;

import java.util.ArrayList;
import java.util.List;

// The host calls seen so far, for the test to read.
public class HostRecord {
    private static final List<String> calls = new ArrayList<>();

    public static void add(String call) {
        calls.add(call);
    }

    // A null dereference that the JVM turns into an exception by catching SIGSEGV.
    public static void survivesNullCheck() {
        String nothing = calls.isEmpty() ? null : "";
        for (int i = 0; i < 20000; ++i) {
            try {
                nothing.length();
            } catch (NullPointerException expected) {
            }
        }
    }

    public static void clear() {
        calls.clear();
    }

    public static String joined() {
        return String.join(",", calls);
    }
}
