package com.k7.integration;

// Stands in for the app's integration class: the native callbacks, and a driver that calls them from a Java
// thread of its own and waits for that thread, so the native side is reached from outside the GL thread.
public final class JavaCpp {
    private JavaCpp() {}

    public static native void voidCallback(long id, String value);

    public static native void voidVectorCallback(long id, String[] values);

    public static native void voidMapCallback(long id, String[] keys, String[] values);

    public static void onThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work, "java-answer");
        thread.start();
        thread.join();
    }

    public static void answer(long id, String value) throws InterruptedException {
        onThread(() -> voidCallback(id, value));
    }

    public static void answerVector(long id, String[] values) throws InterruptedException {
        onThread(() -> voidVectorCallback(id, values));
    }

    public static void answerMap(long id, String[] keys, String[] values) throws InterruptedException {
        onThread(() -> voidMapCallback(id, keys, values));
    }
}
